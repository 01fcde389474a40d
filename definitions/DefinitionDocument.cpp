#include "DefinitionDocument.h"

#include <algorithm>

#include "DefinitionChecker.h"

namespace {

// Bytes that are no text: NUL bytes (UTF-16 is decoded before this is asked),
// or control bytes beyond the few that text holds, in more than one byte of 16.
bool LooksLikeText(std::string_view bytes) {
    std::size_t control = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return false;
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ++control;
    }
    return control * 16 <= bytes.size();
}

// How a line of bytes in an encoding reads, as the checker reads it.
LineReading ReadingIn(Encoding bytesIn, std::string_view bytes) {
    DecodedText view;
    view.encoding = bytesIn;
    return view.ReadLine(bytes);
}

}  // namespace

DefinitionDocument::DefinitionDocument() { m_form = kWindowsNewFile; }

std::vector<DefinitionDocument::Line> DefinitionDocument::LinesOf(std::string_view text) {
    // Lines end at LF; a CR just before it belongs to the line end.
    std::vector<Line> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        Line line;
        if (end == std::string_view::npos) {
            line.bytes = std::string(text.substr(start));
            end = text.size();
        } else {
            const bool crlf = end > start && text[end - 1] == '\r';
            line.bytes = std::string(text.substr(start, end - start - crlf));
            line.end = crlf ? "\r\n" : "\n";
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

DefinitionDocument::Step DefinitionDocument::WholeFile(const TextForm& form, std::optional<Encoding> found,
                                                       std::string original) const {
    Step step;
    step.wholeFile = true;
    step.before = m_lines;
    step.formBefore = m_form;
    step.foundBefore = m_found;
    step.originalBefore = m_original;
    step.formAfter = form;
    step.foundAfter = found;
    step.originalAfter = std::move(original);
    return step;
}

DefinitionDocument::Opened DefinitionDocument::Open(std::string_view bytes) {
    std::string copy(bytes);
    DecodedText text;
    if (!DecodeText(copy, std::nullopt, text)) return LooksLikeText(bytes) ? Opened::BadUtf16 : Opened::NotText;
    const bool utf16 = text.encoding == Encoding::Utf16LE || text.encoding == Encoding::Utf16BE;
    if (!utf16 && !LooksLikeText(bytes)) return Opened::NotText;
    if (utf16 && !LooksLikeText(text.text)) return Opened::NotText;

    Step step = WholeFile(FormOfExisting(text, kWindowsNewFile), text.encoding, std::string(bytes));
    step.after = LinesOf(text.text);
    Apply(std::move(step));
    m_pristineAt = m_savedAt = m_done;
    return Opened::Text;
}

void DefinitionDocument::New() {
    Apply(WholeFile(kWindowsNewFile, std::nullopt, std::string()));
    m_pristineAt = m_savedAt = m_done;
}

std::string DefinitionDocument::Text(std::size_t index) const {
    const std::string& bytes = m_lines[index].bytes;
    return LineForPeople(bytes, ReadingIn(BytesIn(), bytes).encoding);
}

Encoding DefinitionDocument::BytesIn() const {
    return m_form.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
}

bool DefinitionDocument::Stored(std::string_view utf8, Line& line, Unrepresentable& bad) const {
    line.end = std::string(m_form.LineEnd());
    if (BytesIn() == Encoding::Utf8) {
        line.bytes = std::string(utf8);
        return true;
    }
    line.bytes.clear();
    return Utf8ToCp936(utf8, line.bytes, bad);
}

bool DefinitionDocument::Insert(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    Step step;
    step.at = std::min(at, m_lines.size());
    step.after.emplace_back();
    if (!Stored(utf8, step.after.back(), bad)) return false;
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::Replace(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    if (at >= m_lines.size()) return false;
    Step step;
    step.at = at;
    step.before.push_back(m_lines[at]);
    step.after.emplace_back();
    if (!Stored(utf8, step.after.back(), bad)) return false;
    step.after.back().end = m_lines[at].end;  // a line keeps its own end
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::Move(std::size_t from, std::size_t to) {
    if (from >= m_lines.size() || to >= m_lines.size() || from == to) return false;
    Step step;
    step.at = std::min(from, to);
    step.before.assign(m_lines.begin() + static_cast<std::ptrdiff_t>(step.at),
                       m_lines.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)) + 1);
    step.after = step.before;
    if (from < to) std::rotate(step.after.begin(), step.after.begin() + 1, step.after.end());
    else std::rotate(step.after.rbegin(), step.after.rbegin() + 1, step.after.rend());
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::ChangeForm(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds,
                                    SaveProblem& problem) {
    const TextForm form = WithChoices(m_form, encoding, lineEnds);
    if (form.encoding == m_form.encoding && form.lineEnds == m_form.lineEnds) return true;
    // The lines as that form writes them, read back line by line.
    std::string bytes;
    if (!Save(form.encoding, form.lineEnds, bytes, problem)) return false;
    DecodedText text;
    if (!DecodeText(bytes, form.encoding, text)) return false;
    Step step = WholeFile(form, m_found, m_original);
    step.after = LinesOf(text.text);
    step.after.resize(m_lines.size());  // a last blank line has no bytes to read back
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::Delete(std::size_t at) {
    if (at >= m_lines.size()) return false;
    Step step;
    step.at = at;
    step.before.push_back(m_lines[at]);
    Apply(std::move(step));
    return true;
}

void DefinitionDocument::Apply(Step step) {
    m_steps.resize(m_done);
    Put(step, true);
    m_steps.push_back(std::move(step));
    ++m_done;
}

void DefinitionDocument::Put(const Step& step, bool forward) {
    const std::vector<Line>& out = forward ? step.before : step.after;
    const std::vector<Line>& in = forward ? step.after : step.before;
    const auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(step.at);
    m_lines.erase(first, first + static_cast<std::ptrdiff_t>(out.size()));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(step.at), in.begin(), in.end());
    if (step.wholeFile) {
        m_form = forward ? step.formAfter : step.formBefore;
        m_found = forward ? step.foundAfter : step.foundBefore;
        m_original = forward ? step.originalAfter : step.originalBefore;
    }
}

bool DefinitionDocument::Undo() {
    if (!CanUndo()) return false;
    Put(m_steps[--m_done], false);
    return true;
}

bool DefinitionDocument::Redo() {
    if (!CanRedo()) return false;
    Put(m_steps[m_done++], true);
    return true;
}

bool DefinitionDocument::Save(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, std::string& out,
                              SaveProblem& problem) const {
    const TextForm form = WithChoices(m_form, encoding, lineEnds);
    const bool ownForm = form.encoding == m_form.encoding && form.byteOrderMark == m_form.byteOrderMark &&
                         form.lineEnds == m_form.lineEnds;
    // Nothing edited since it was opened: its own bytes, every one of them.
    if (ownForm && m_done == m_pristineAt && !m_original.empty()) {
        out = m_original;
        return true;
    }
    out = std::string(MarkOf(form));
    const bool ownEnds = form.lineEnds == m_form.lineEnds;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const Line& line = m_lines[index];
        const LineReading reading = ReadingIn(BytesIn(), line.bytes);
        bool eightBit = false;
        switch (form.encoding) {
            case Encoding::Utf8:
            case Encoding::Cp936: eightBit = true; break;
            case Encoding::Utf16LE:
            case Encoding::Utf16BE: break;
        }
        // Bytes that need no converting are written as they are, broken ones too.
        const bool same = eightBit && (form.encoding == BytesIn() || reading.text == LineText::Ascii);
        if (same) {
            out += line.bytes;
        } else if (reading.text == LineText::Broken) {
            problem = {index + 1, 0, {}, 0, static_cast<unsigned char>(line.bytes[reading.badAt])};
            return false;
        } else {
            Unrepresentable bad;
            if (!AppendInForm(line.bytes, reading.encoding, form, out, bad)) {
                const std::string utf8 = LineForPeople(line.bytes, reading.encoding);
                const std::size_t at = utf8.find(bad.character);
                problem = {index + 1, Utf8CharactersBefore(utf8, at == std::string::npos ? 0 : at) + 1, bad.character,
                           bad.codePoint, 0};
                return false;
            }
        }
        // Each line keeps its own end; the last keeps the file's final line end, or its lack.
        const bool last = index + 1 == m_lines.size();
        if (last && !form.endsWithLineEnd) continue;
        const std::string_view end = ownEnds && !line.end.empty() ? std::string_view(line.end) : form.LineEnd();
        if (form.encoding == Encoding::Utf16LE || form.encoding == Encoding::Utf16BE) {
            Unrepresentable bad;
            AppendInForm(end, Encoding::Utf8, form, out, bad);
        } else {
            out += end;
        }
    }
    return true;
}

DefinitionDocument::Checking::Checking(const DefinitionDocument& document, bool chinese, const std::string& name)
    : m_findings(document.Size()) {
    SaveProblem problem;
    if (!document.Save(std::nullopt, std::nullopt, m_bytes, problem) || !DecodeText(m_bytes, std::nullopt, m_text)) return;
    m_check = std::make_unique<DefinitionTextsCheck>(std::vector<const DecodedText*>{&m_text},
                                                     std::vector<std::string>{name}, chinese);
}

DefinitionDocument::Checking::~Checking() = default;

bool DefinitionDocument::Checking::Step(std::size_t lines) {
    if (!m_check) return true;
    return m_check->Step(lines, [&](std::size_t, FileLine& line) {
        if (line.number >= 1 && line.number <= m_findings.size()) m_findings[line.number - 1] = line.findings;
    });
}

std::vector<std::vector<Finding>> DefinitionDocument::Check(bool chinese, const std::string& name) const {
    Checking checking(*this, chinese, name);
    while (!checking.Step(std::size_t(-1))) {}
    return std::move(checking.Findings());
}
