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

std::string_view DefinitionDocument::EndBytes(End end) {
    switch (end) {
        case End::None: return "";
        case End::Lf: return "\n";
        case End::CrLf: return "\r\n";
    }
    return "";
}

std::vector<DefinitionDocument::Line> DefinitionDocument::LinesOf(const std::shared_ptr<const std::string>& text,
                                                                  std::size_t from, Encoding in) {
    // Lines end at LF; a CR just before it belongs to the line end.
    std::vector<Line> lines;
    const std::string_view all(*text);
    for (std::size_t start = from; start < all.size();) {
        std::size_t end = all.find('\n', start);
        Line line{text, start, 0, End::None, in};
        if (end == std::string_view::npos) {
            end = all.size();
            line.size = end - start;
        } else {
            const bool crlf = end > start && all[end - 1] == '\r';
            line.size = end - start - crlf;
            line.end = crlf ? End::CrLf : End::Lf;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

DefinitionDocument::Step DefinitionDocument::WholeFile(const TextForm& form, std::optional<Encoding> found,
                                                       std::shared_ptr<const std::string> original,
                                                       std::vector<Line> lines) const {
    Step step;
    step.wholeFile = true;
    step.held = m_lines.size();
    step.other = std::move(lines);
    step.form = form;
    step.found = found;
    step.original = std::move(original);
    return step;
}

DefinitionDocument::Opened DefinitionDocument::Open(std::string_view bytes) {
    // The bytes are kept once: a UTF-8 or GBK file's lines are views into them. UTF-16 is
    // turned into UTF-8 in place, so its bytes as opened are kept beside.
    auto text = std::make_shared<std::string>(bytes);
    DecodedText decoded;
    if (!DecodeText(*text, std::nullopt, decoded)) return LooksLikeText(bytes) ? Opened::BadUtf16 : Opened::NotText;
    const bool utf16 = IsUtf16(decoded.encoding);
    if (!utf16 && !LooksLikeText(bytes)) return Opened::NotText;
    if (utf16 && !LooksLikeText(decoded.text)) return Opened::NotText;
    const std::size_t from = static_cast<std::size_t>(decoded.text.data() - text->data());
    std::shared_ptr<const std::string> original = utf16 ? std::make_shared<const std::string>(bytes) : text;

    TextForm form = FormOfExisting(decoded, kWindowsNewFile);
    // Carriage returns alone are no line ends the game reads: lines written after an edit end in CR LF.
    if (form.lineEnds == LineEnds::Cr) form.lineEnds = LineEnds::CrLf;
    Step step = WholeFile(form, decoded.encoding, std::move(original), LinesOf(text, from, decoded.BytesIn()));
    step.opens = true;
    Apply(std::move(step));
    m_savedAt = m_done;
    return Opened::Text;
}

void DefinitionDocument::New() {
    Step step = WholeFile(kWindowsNewFile, std::nullopt, std::make_shared<const std::string>(), {});
    step.opens = true;
    Apply(std::move(step));
    m_savedAt = m_done;
}

std::string DefinitionDocument::Text(std::size_t index) const {
    const Line& line = m_lines[index];
    return LineForPeople(line.Bytes(), ReadingIn(line.in, line.Bytes()).encoding);
}

bool DefinitionDocument::Stored(std::string_view utf8, Line& line, Unrepresentable& bad) const {
    // A NUL byte would make the saved file no text (it would read as UTF-16, or not open at all).
    if (const std::size_t nul = utf8.find('\0'); nul != std::string_view::npos) {
        bad = {std::string(1, '\0'), 0, false, nul};
        return false;
    }
    line.end = m_form.lineEnds == LineEnds::CrLf ? End::CrLf : End::Lf;
    // Kept as GBK in a GBK file, which refuses what GBK cannot hold; as UTF-8 in any other.
    line.in = m_form.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
    std::string bytes;
    std::size_t badAt = 0;
    if (line.in == Encoding::Utf8 && !IsWellFormedUtf8(utf8, badAt)) {
        bad = {std::string(1, utf8[badAt]), 0, true, badAt};
        return false;
    }
    if (line.in == Encoding::Utf8) bytes = std::string(utf8);
    else if (!Utf8ToCp936(utf8, bytes, bad)) return false;
    line.size = bytes.size();
    line.text = std::make_shared<const std::string>(std::move(bytes));
    return true;
}

bool DefinitionDocument::Insert(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    Step step;
    step.at = std::min(at, m_lines.size());
    step.other.emplace_back();
    if (!Stored(utf8, step.other.back(), bad)) return false;
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::Replace(std::size_t at, std::string_view utf8, Unrepresentable& bad) {
    if (at >= m_lines.size()) return false;
    Step step;
    step.at = at;
    step.held = 1;
    step.other.emplace_back();
    if (!Stored(utf8, step.other.back(), bad)) return false;
    step.other.back().end = m_lines[at].end;  // a line keeps its own end
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::Move(std::size_t from, std::size_t to) {
    if (from >= m_lines.size() || to >= m_lines.size() || from == to) return false;
    Step step;
    step.at = std::min(from, to);
    step.other.assign(m_lines.begin() + static_cast<std::ptrdiff_t>(step.at),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)) + 1);
    step.held = step.other.size();
    if (from < to) std::rotate(step.other.begin(), step.other.begin() + 1, step.other.end());
    else std::rotate(step.other.rbegin(), step.other.rbegin() + 1, step.other.rend());
    Apply(std::move(step));
    return true;
}

bool DefinitionDocument::ChangeForm(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds,
                                    SaveProblem& problem, std::optional<bool> byteOrderMark) {
    const TextForm form = WithChoices(m_form, encoding, lineEnds, byteOrderMark);
    if (form.lineEnds == LineEnds::Cr) {
        problem.loneCarriageReturns = true;
        return false;
    }
    if (form.encoding == m_form.encoding && form.lineEnds == m_form.lineEnds && form.byteOrderMark == m_form.byteOrderMark)
        return true;
    // The lines as that form writes them: what it cannot hold is named, and nothing changes.
    std::string bytes;
    if (!Save(form.encoding, form.lineEnds, bytes, problem, form.byteOrderMark)) return false;
    // Each line read in the file's own encoding (or ASCII) converts there and back to its own
    // bytes: the lines stay, with the new line ends, and the form changes.
    bool convertsBack = true;
    for (const Line& line : m_lines) {
        const LineReading reading = ReadingIn(line.in, line.Bytes());
        if (reading.text != LineText::Ascii && reading.encoding != line.in) convertsBack = false;
    }
    std::vector<Line> lines;
    if (convertsBack && form.lineEnds == m_form.lineEnds) {
        Step step = WholeFile(form, m_found, m_original, {});
        step.formAlone = true;
        Apply(std::move(step));
        return true;
    }
    if (convertsBack) {
        lines = m_lines;
        {
            const End end = form.lineEnds == LineEnds::CrLf ? End::CrLf : End::Lf;
            for (Line& line : lines)
                if (line.end != End::None) line.end = end;
        }
    } else {
        // A line in another encoding than the file's: the lines as the new form reads them back.
        auto text = std::make_shared<std::string>(std::move(bytes));
        DecodedText decoded;
        if (!DecodeText(*text, form.encoding, decoded)) return false;
        lines = LinesOf(text, static_cast<std::size_t>(decoded.text.data() - text->data()), decoded.BytesIn());
        // A last blank line has no bytes to read back.
        lines.resize(m_lines.size(), Line{text, 0, 0, End::None, decoded.BytesIn()});
    }
    Apply(WholeFile(form, m_found, m_original, std::move(lines)));
    return true;
}

std::size_t DefinitionDocument::SplitAtCarriageReturns() {
    // The pieces of every line are views into one new text, each in its line's encoding.
    auto text = std::make_shared<std::string>();
    for (const Line& line : m_lines)
        if (line.Bytes().find('\r') != std::string_view::npos) text->append(line.Bytes());
    if (text->empty()) return 0;
    const End pieceEnd = m_form.lineEnds == LineEnds::Lf ? End::Lf : End::CrLf;
    Step step;
    step.held = m_lines.size();
    std::size_t at = 0, split = 0;
    for (const Line& line : m_lines) {
        const std::string_view bytes = line.Bytes();
        if (bytes.find('\r') == std::string_view::npos) {
            step.other.push_back(line);
            continue;
        }
        ++split;
        for (std::size_t from = 0;;) {
            const std::size_t cr = bytes.find('\r', from);
            const std::size_t end = cr == std::string_view::npos ? bytes.size() : cr;
            Line piece{text, at + from, end - from, cr == std::string_view::npos ? line.end : pieceEnd, line.in};
            if (cr == std::string_view::npos) {
                // A carriage return that ended the line leaves no piece after it: the line before ends there.
                if (piece.size == 0 && line.end == End::None) break;
                step.other.push_back(piece);
                break;
            }
            step.other.push_back(piece);
            from = cr + 1;
        }
        at += bytes.size();
    }
    Apply(std::move(step));
    return split;
}

bool DefinitionDocument::CheckedBytesOf(std::string_view utf8, std::string& bytes, Unrepresentable& bad) const {
    Line line;
    if (!Stored(utf8, line, bad)) return false;
    bytes = std::string(line.Bytes());
    return true;
}

bool DefinitionDocument::Delete(std::size_t at) {
    if (at >= m_lines.size()) return false;
    Step step;
    step.at = at;
    step.held = 1;
    Apply(std::move(step));
    return true;
}

void DefinitionDocument::Apply(Step step) {
    m_steps.resize(m_done);
    Put(step);
    m_steps.push_back(std::move(step));
    ++m_done;
}

void DefinitionDocument::Put(Step& step) {
    m_change = step.wholeFile ? Change{0, 0, 0, true} : Change{step.at, step.held, step.other.size(), false};
    if (step.wholeFile) {
        if (!step.formAlone) std::swap(m_lines, step.other);
        std::swap(m_form, step.form);
        std::swap(m_found, step.found);
        std::swap(m_original, step.original);
    } else {
        const auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(step.at);
        std::vector<Line> held(std::make_move_iterator(first), std::make_move_iterator(first + static_cast<std::ptrdiff_t>(step.held)));
        m_lines.erase(first, first + static_cast<std::ptrdiff_t>(step.held));
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(step.at), std::make_move_iterator(step.other.begin()),
                       std::make_move_iterator(step.other.end()));
        step.held = step.other.size();
        step.other = std::move(held);
    }
    if (step.wholeFile) step.held = step.other.size();
}

bool DefinitionDocument::Undo() {
    if (!CanUndo()) return false;
    Put(m_steps[--m_done]);
    return true;
}

bool DefinitionDocument::Redo() {
    if (!CanRedo()) return false;
    Put(m_steps[m_done++]);
    return true;
}

bool DefinitionDocument::AppendLine(std::size_t index, const TextForm& form, std::string& out,
                                    SaveProblem& problem) const {
    const Line& line = m_lines[index];
    const std::string_view bytes = line.Bytes();
    const LineReading reading = ReadingIn(line.in, bytes);
    bool eightBit = false;
    switch (form.encoding) {
        case Encoding::Utf8:
        case Encoding::Cp936: eightBit = true; break;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: break;
    }
    // Bytes that need no converting are written as they are, broken ones too.
    if (eightBit && (form.encoding == line.in || reading.text == LineText::Ascii)) {
        out += bytes;
        return true;
    }
    if (reading.text == LineText::Broken) {
        problem = {index + 1, 0, {}, 0, static_cast<unsigned char>(bytes[reading.badAt])};
        return false;
    }
    Unrepresentable bad;
    if (AppendInForm(bytes, reading.encoding, form, out, bad)) return true;
    const std::string utf8 = LineForPeople(bytes, reading.encoding);
    const std::size_t at = utf8.find(bad.character);
    problem = {index + 1, Utf8CharactersBefore(utf8, at == std::string::npos ? 0 : at) + 1, bad.character, bad.codePoint, 0};
    return false;
}

std::string_view DefinitionDocument::EndOf(std::size_t index, const TextForm& form) const {
    // Each line keeps its own end; the last keeps the file's final line end, or its lack.
    if (index + 1 == m_lines.size() && !form.endsWithLineEnd) return "";
    const End own = m_lines[index].end;
    return form.lineEnds == m_form.lineEnds && own != End::None ? EndBytes(own) : form.LineEnd();
}

bool DefinitionDocument::Save(std::optional<Encoding> encoding, std::optional<LineEnds> lineEnds, std::string& out,
                              SaveProblem& problem, std::optional<bool> byteOrderMark) const {
    const TextForm form = WithChoices(m_form, encoding, lineEnds, byteOrderMark);
    if (lineEnds == LineEnds::Cr) {
        problem.loneCarriageReturns = true;
        return false;
    }
    const bool ownForm = form.encoding == m_form.encoding && form.byteOrderMark == m_form.byteOrderMark &&
                         form.lineEnds == m_form.lineEnds;
    // Nothing edited since it was opened: its own bytes, every one of them.
    const bool pristine = m_done > 0 && m_steps[m_done - 1].opens;
    if (ownForm && pristine && m_original && !m_original->empty()) {
        out = *m_original;
        return true;
    }
    out = std::string(MarkOf(form));
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        if (!AppendLine(index, form, out, problem)) return false;
        const std::string_view end = EndOf(index, form);
        if (IsUtf16(form.encoding)) {
            Unrepresentable bad;
            AppendInForm(end, Encoding::Utf8, form, out, bad);
        } else {
            out += end;
        }
    }
    return true;
}

bool DefinitionDocument::LastLineEnds() const {
    if (m_lines.empty()) return false;
    const bool pristine = m_done > 0 && m_steps[m_done - 1].opens && m_original && !m_original->empty();
    return !(pristine ? EndBytes(m_lines.back().end) : EndOf(m_lines.size() - 1, m_form)).empty();
}

std::string DefinitionDocument::CheckedLine(std::size_t index) const {
    std::string out;
    SaveProblem problem;
    if (IsUtf16(m_form.encoding)) {
        // UTF-16 is written from each line as it reads, and read back as UTF-8.
        const Line& line = m_lines[index];
        const LineReading reading = ReadingIn(line.in, line.Bytes());
        Unrepresentable bad;
        if (reading.text == LineText::Broken || !AppendInForm(line.Bytes(), reading.encoding, TextForm{}, out, bad))
            out = std::string(line.Bytes());
    } else if (!AppendLine(index, m_form, out, problem)) {
        out = std::string(m_lines[index].Bytes());
    }
    // As rows are read: a CR just before an LF, or at the end, belongs to the line end. A file saved
    // as opened keeps each line's own end, the last one's lack of one too.
    const bool pristine = m_done > 0 && m_steps[m_done - 1].opens && m_original && !m_original->empty();
    const std::string_view end = pristine ? EndBytes(m_lines[index].end) : EndOf(index, m_form);
    if ((end.empty() || end == "\n") && !out.empty() && out.back() == '\r') out.pop_back();
    return out;
}

std::vector<std::vector<Finding>> DefinitionDocument::Check(bool chinese, const std::string& name) const {
    std::vector<std::vector<Finding>> findings(Size());
    std::string bytes;
    SaveProblem problem;
    DecodedText text;
    if (!Save(std::nullopt, std::nullopt, bytes, problem) || !DecodeText(bytes, std::nullopt, text)) return findings;
    CheckDefinitionTexts({&text}, {name}, chinese, [&](std::size_t, FileLine& line) {
        if (line.number >= 1 && line.number <= findings.size()) findings[line.number - 1] = std::move(line.findings);
    });
    return findings;
}
