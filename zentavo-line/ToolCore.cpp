/*
 * Carries text between the edges and the modes: arguments and files come in through checks that
 * report their own failures, and output goes out through a single LineOutput opened on first use.
 * Messages are built as UTF-8 by Say and gathered in result.err by Note, while Fail also sets the
 * status, so a caller that gets false or nullopt has nothing left to report. Text for people takes
 * one more step, in which WriteText and FinishText pick the kind of bytes before they join the
 * path of Write and Finish. A file output has to be finished before it takes its target's place.
 */
#include "ToolCore.h"

#include <cstdio>

#include "Cp936.h"
#include "Messages.h"

namespace {

constexpr int kErrorStatus = 2;

}  // namespace

OutputBytes BytesOf(const TextForm& form) {
    switch (form.encoding) {
        case Encoding::Utf8: return OutputBytes::Utf8;
        case Encoding::Cp936: return OutputBytes::Cp936;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: return OutputBytes::Other;
    }
    // Reached only by a value outside the enumerators, since the switch covers the four encodings
    // and has no default.
    return OutputBytes::Other;
}

std::string ToolCore::Show(std::string_view cp936) { return Cp936ToUtf8(cp936); }

void ToolCore::Fail(const std::string& message) {
    Note(message);
    result.status = kErrorStatus;
}

void ToolCore::Note(const std::string& message) {
    const std::string line = "zentavo-line: " + message + "\n";
    // A message is never lost for a character the terminal cannot show: a stand-in takes its place.
    Unrepresentable bad;
    if (edges.terminal == Encoding::Cp936) Utf8ToCp936ForReading(line, result.err, bad);
    else result.err += line;
}

std::string ToolCore::Quoted(const std::string& path) const {
    return path == "-" ? Say(words::StandardInput) : Say(words::FileNamed, {ArgumentForPeople(path)});
}

// Bytes that are not well-formed in a code page 936 terminal are passed through unchanged, so a
// message about a bad argument can still be put together.
std::string ToolCore::ArgumentForPeople(std::string_view argument) const {
    std::size_t badAt = 0;
    if (edges.terminal == Encoding::Cp936 && IsWellFormedCp936(argument, badAt)) return Cp936ToUtf8(argument);
    return std::string(argument);
}

bool ToolCore::ArgumentIsText(std::size_t index) {
    const std::string& text = options.operands[index];
    std::size_t badAt = 0;
    if (IsTextIn(edges.terminal, text, badAt)) return true;
    // The number shown is the operand's place on the command line, not its index: with
    // firstOperand 3, index 1 is reported as argument 4.
    Fail(Say(words::AtArgument, {std::to_string(options.firstOperand + index)}) +
         Say(edges.terminal == Encoding::Cp936 ? words::NotCp936 : words::NotUtf8,
             {Hex(static_cast<unsigned char>(text[badAt]), 2)}));
    return false;
}

std::optional<std::string> ToolCore::ArgumentAsCp936(std::size_t index) {
    const std::string& text = options.operands[index];
    const std::string where = Say(words::AtArgument, {std::to_string(options.firstOperand + index)});
    std::string cp936;
    // The terminal's encoding decides the work: code page 936 arguments are checked and returned
    // as they came, others are converted from UTF-8.
    if (edges.terminal == Encoding::Cp936) {
        std::size_t badAt = 0;
        if (IsWellFormedCp936(text, badAt)) return text;
        Fail(where + Say(words::NotCp936, {Hex(static_cast<unsigned char>(text[badAt]), 2)}));
        return std::nullopt;
    }
    Unrepresentable bad;
    if (Utf8ToCp936(text, cp936, bad)) return cp936;
    // Two different failures: for bytes that are not UTF-8 the message names the bad byte, else
    // the character and its code point.
    if (bad.invalidUtf8)
        Fail(where + Say(words::NotUtf8, {Hex(static_cast<unsigned char>(bad.character[0]), 2)}));
    else
        Fail(where + Say(words::NoCp936Form, {bad.character, Hex(bad.codePoint, 4)}));
    return std::nullopt;
}

bool ToolCore::ReadText(const std::string& path, std::string& bytes, DecodedText& decoded) {
    std::string reason;
    const ReadOutcome outcome = edges.files->ReadFile(path, bytes, reason);
    return DecodeRead(path, outcome, reason, bytes, decoded);
}

// Kept apart from ReadText so that a caller holding the outcome of an earlier read gets the same
// messages and the same decoding.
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

TextForm ToolCore::LineForm() {
    TextForm form = edges.newFile;
    if (options.outputPath) {
        std::string bytes, reason;
        DecodedText existing;
        // A file that is missing, unreadable or undecodable is not an error here: the form for new
        // files simply stays, and nothing is reported.
        if (edges.files->ReadFile(*options.outputPath, bytes, reason) == ReadOutcome::Read &&
            DecodeText(bytes, std::nullopt, existing))
            form = FormOfExisting(existing, edges.newFile);
    }
    // Explicit options are applied last, so they win over the form found in the existing file.
    return WithChoices(form, options.writeAs, options.lineEnds);
}

bool ToolCore::Open(OutputBytes kind) {
    // The kind matters for the call that opens the output; later calls reuse the open one and
    // their kind has no effect.
    if (m_output) return true;
    std::string reason;
    const std::string* path = options.outputPath ? &*options.outputPath : nullptr;
    m_output = edges.openOutput ? edges.openOutput(path, kind, reason) : nullptr;
    if (!m_output) Fail(Say(words::CannotCreate, {Quoted(options.outputPath.value_or("-")), reason}));
    return m_output != nullptr;
}

bool ToolCore::OutputFailed() {
    // When the reader of a pipe has gone, the status says so but no message is written.
    if (m_output->ReaderWentAway())
        result.status = kErrorStatus;
    else if (options.outputPath)
        Fail(Say(words::CannotWriteFileKept, {Quoted(*options.outputPath), m_output->Reason()}));
    else
        Fail(Say(words::CannotWrite, {Say(words::StandardOutput), m_output->Reason()}));
    // Comes after the messages, which still ask the output for its reason. Returning false lets
    // Write and Finish end in "|| OutputFailed()".
    m_output->Abandon();
    return false;
}

bool ToolCore::Write(std::string_view bytes, OutputBytes kind) {
    if (!Open(kind)) return false;
    return m_output->Write(bytes) || OutputFailed();
}

bool ToolCore::Finish(OutputBytes kind) {
    // Opens the output even when nothing was written, so an empty result still creates or replaces
    // the file.
    if (!Open(kind)) return false;
    return m_output->Finish() || OutputFailed();
}

void ToolCore::Abandon() {
    if (m_output) m_output->Abandon();
}

// A failed write skips the finish, so a file target is not replaced by partial text.
bool ToolCore::DeliverText(const std::string& utf8) { return WriteText(utf8) && FinishText(); }

namespace {

// Both WriteText and FinishText ask here, so whichever of them opens the output names the same
// kind. A file gets UTF-8 whatever the terminal's encoding is.
OutputBytes TextBytes(const ToolCore& tool) {
    if (tool.OutputIsFile()) return OutputBytes::Utf8;
    return tool.edges.terminal == Encoding::Cp936 ? OutputBytes::Cp936 : OutputBytes::TextForPeople;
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
