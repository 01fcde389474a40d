#include "ToolCore.h"

#include <cstdio>

#include "Cp936.h"
#include "Messages.h"

namespace {

constexpr int kErrorStatus = 2;

void AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    const auto unit = [&](std::uint32_t value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        at += length ? length : 1;
        if (codePoint >= 0x10000) {
            unit(0xD800 + ((codePoint - 0x10000) >> 10));
            unit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            unit(codePoint);
        }
    }
}

}  // namespace

OutputBytes BytesOf(const WrittenForm& form) {
    if (form.encoding == TextEncoding::Cp936) return OutputBytes::Cp936;
    return form.encoding == TextEncoding::Utf8 ? OutputBytes::Utf8 : OutputBytes::Other;
}

std::string_view MarkOf(const WrittenForm& form) {
    if (!form.byteOrderMark) return {};
    switch (form.encoding) {
        case TextEncoding::Utf16LE: return "\xFF\xFE";
        case TextEncoding::Utf16BE: return "\xFE\xFF";
        case TextEncoding::Cp936: return {};
        default: return "\xEF\xBB\xBF";
    }
}

bool AppendInForm(std::string_view text, bool textIsCp936, const WrittenForm& form, std::string& out,
                  Unrepresentable& bad) {
    if (form.encoding == TextEncoding::Cp936) {
        if (textIsCp936) {
            out.append(text);
            return true;
        }
        const std::size_t before = out.size();
        if (Utf8ToCp936(text, out, bad)) return true;
        out.resize(before);
        return false;
    }
    if (form.encoding == TextEncoding::Utf16LE || form.encoding == TextEncoding::Utf16BE) {
        AppendUtf16(textIsCp936 ? Cp936ToUtf8(text) : std::string(text), form.encoding == TextEncoding::Utf16BE, out);
        return true;
    }
    if (textIsCp936) AppendCp936AsUtf8(text, out);
    else out.append(text);
    return true;
}

std::string ToolCore::Show(std::string_view cp936) { return Cp936ToUtf8(cp936); }

void ToolCore::Fail(const std::string& message) {
    Note(message);
    result.status = kErrorStatus;
}

void ToolCore::Note(const std::string& message) {
    const std::string line = "zentavo-line: " + message + "\n";
    if (!edges.terminalIsCp936) {
        result.err += line;
        return;
    }
    Unrepresentable bad;
    Utf8ToCp936ForReading(line, result.err, bad);
}

std::string ToolCore::Quoted(const std::string& path) const {
    return path == "-" ? Say(words::StandardInput) : Say(words::FileNamed, {ArgumentForPeople(path)});
}

std::string ToolCore::ArgumentForPeople(std::string_view argument) const {
    if (!edges.terminalIsCp936) return std::string(argument);
    std::size_t badAt = 0;
    return IsWellFormedCp936(argument, badAt) ? Cp936ToUtf8(argument) : std::string(argument);
}

bool ToolCore::ArgumentIsText(std::size_t index) {
    const std::string& text = options.operands[index];
    std::size_t badAt = 0;
    if (edges.terminalIsCp936 ? IsWellFormedCp936(text, badAt) : IsWellFormedUtf8(text, badAt)) return true;
    Fail(Say(words::AtArgument, {std::to_string(options.firstOperand + index)}) +
         Say(edges.terminalIsCp936 ? words::NotCp936 : words::NotUtf8, {Hex(static_cast<unsigned char>(text[badAt]), 2)}));
    return false;
}

std::optional<std::string> ToolCore::ArgumentAsCp936(std::size_t index) {
    const std::string& text = options.operands[index];
    const std::string where = Say(words::AtArgument, {std::to_string(options.firstOperand + index)});
    std::string cp936;
    if (edges.terminalIsCp936) {
        std::size_t badAt = 0;
        if (IsWellFormedCp936(text, badAt)) return text;
        Fail(where + Say(words::NotCp936, {Hex(static_cast<unsigned char>(text[badAt]), 2)}));
        return std::nullopt;
    }
    Unrepresentable bad;
    if (Utf8ToCp936(text, cp936, bad)) return cp936;
    if (bad.invalidUtf8)
        Fail(where + Say(words::NotUtf8, {Hex(static_cast<unsigned char>(bad.character[0]), 2)}));
    else
        Fail(where + Say(words::NoCp936Form, {bad.character, Hex(bad.codePoint, 4)}));
    return std::nullopt;
}

bool ToolCore::ReadText(const std::string& path, std::string& bytes, DecodedText& decoded) {
    std::string reason;
    const ReadOutcome outcome = edges.readFile ? edges.readFile(path, bytes, reason) : ReadOutcome::Unreadable;
    return DecodeRead(path, outcome, reason, bytes, decoded);
}

bool ToolCore::DecodeRead(const std::string& path, ReadOutcome outcome, const std::string& reason, std::string& bytes,
                          DecodedText& decoded) {
    if (outcome == ReadOutcome::Missing) Fail(Say(words::DoesNotExist, {Quoted(path)}));
    else if (outcome == ReadOutcome::IsDirectory) Fail(Say(words::IsDirectory, {Quoted(path)}));
    else if (outcome != ReadOutcome::Read) Fail(Say(words::CannotRead, {Quoted(path), reason}));
    if (outcome != ReadOutcome::Read) return false;
    if (DecodeText(bytes, options.readAs, decoded)) return true;
    Fail(Say(words::AtRow, {std::to_string(decoded.badRow)}) + Say(words::NotUtf16));
    return false;
}

WrittenForm ToolCore::LineForm() {
    WrittenForm form;
    form.encoding = edges.windowsDefaults ? TextEncoding::Cp936 : TextEncoding::Utf8;
    form.lineEnds = edges.windowsDefaults ? LineEnds::CrLf : LineEnds::Lf;
    if (options.outputPath) {
        // An existing file keeps its form: its encoding, mark and line ends.
        std::string bytes, reason;
        DecodedText existing;
        if (edges.readFile && edges.readFile(*options.outputPath, bytes, reason) == ReadOutcome::Read &&
            DecodeText(bytes, EncodingChoice::Detect, existing) && !existing.text.empty()) {
            if (existing.encoding != TextEncoding::Ascii) form.encoding = existing.encoding;
            form.byteOrderMark = existing.byteOrderMark;
            if (existing.lineEnds != LineEnds::None) form.lineEnds = existing.lineEnds;
            form.endsWithLineEnd = existing.endsWithLineEnd;
        }
    }
    if (options.writeGbk) {
        const TextEncoding chosen = *options.writeGbk ? TextEncoding::Cp936 : TextEncoding::Utf8;
        if (chosen != form.encoding) form.byteOrderMark = false;
        form.encoding = chosen;
    }
    if (options.lineEnds) form.lineEnds = *options.lineEnds;
    return form;
}

bool ToolCore::Open(OutputBytes kind) {
    if (m_output) return true;
    std::string reason;
    const std::string* path = options.outputPath ? &*options.outputPath : nullptr;
    m_output = edges.openOutput ? edges.openOutput(path, kind, reason) : nullptr;
    if (!m_output) Fail(Say(words::CannotCreate, {Quoted(options.outputPath.value_or("-")), reason}));
    return m_output != nullptr;
}

bool ToolCore::OutputFailed() {
    if (m_output->ReaderWentAway())
        result.status = kErrorStatus;
    else if (options.outputPath)
        Fail(Say(words::CannotWriteFileKept, {Quoted(*options.outputPath), m_output->Reason()}));
    else
        Fail(Say(words::CannotWrite, {Say(words::StandardOutput), m_output->Reason()}));
    m_output->Abandon();
    return false;
}

bool ToolCore::Write(std::string_view bytes, OutputBytes kind) {
    if (!Open(kind)) return false;
    return m_output->Write(bytes) || OutputFailed();
}

bool ToolCore::Finish(OutputBytes kind) {
    if (!Open(kind)) return false;
    return m_output->Finish() || OutputFailed();
}

bool ToolCore::DeliverText(const std::string& utf8) { return WriteText(utf8) && FinishText(); }

namespace {

OutputBytes TextBytes(const ToolCore& tool) {
    if (tool.OutputIsFile()) return OutputBytes::Utf8;
    return tool.edges.terminalIsCp936 ? OutputBytes::Cp936 : OutputBytes::TextForPeople;
}

}  // namespace

bool ToolCore::WriteText(const std::string& utf8) {
    const OutputBytes kind = TextBytes(*this);
    if (kind != OutputBytes::Cp936) return Write(utf8, kind);
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936ForReading(utf8, cp936, bad);
    return Write(cp936, kind);
}

bool ToolCore::FinishText() { return Finish(TextBytes(*this)); }
