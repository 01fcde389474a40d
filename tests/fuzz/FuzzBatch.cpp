// zentavo-line from input bytes to output bytes, as a player runs it:
// --batch in both encodings, --check, and the round trip through a
// spreadsheet onto the same file.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Require.h"

#include "LineTool.h"
#include "DefinitionChecker.h"
#include "MemoryFileSystem.h"
#include "TextDecoding.h"


namespace {

std::map<std::string, std::string> g_files;
std::string g_out;

class MemoryOutput : public LineOutput {
public:
    explicit MemoryOutput(const std::string* path) : m_path(path ? *path : "") {}
    bool Write(std::string_view bytes) override {
        (m_path.empty() ? g_out : m_pending).append(bytes);
        return true;
    }
    bool Finish() override {
        if (!m_path.empty()) g_files[m_path] = m_pending;
        return true;
    }
    void Abandon() override { m_pending.clear(); }
    std::string Reason() const override { return "full"; }

private:
    std::string m_path, m_pending;
};

LineToolResult Run(const std::vector<std::string>& args, bool windows) {
    LineToolEdges edges;
    edges.newFile = windows ? kWindowsNewFile : kUnixNewFile;
    MemoryFileSystem files;
    files.byPath = g_files;
    edges.files = &files;
    edges.openOutput = [](const std::string* path, OutputBytes, std::string&) -> std::unique_ptr<LineOutput> {
        return std::make_unique<MemoryOutput>(path);
    };
    g_out.clear();
    return RunLineTool(args, edges);
}

// Whether a file's lines all read as lines of their kinds: no finding of the lines' shape or
// text. A value may still be wrong, even one the game stops at (an ID it holds itself).
bool EveryLineReadsWhole(std::string bytes) {
    DecodedText text;
    if (!DecodeText(bytes, std::nullopt, text)) return false;
    bool whole = true;
    CheckDefinitionTexts({&text}, {"out.qova"}, false, [&](std::size_t, FileLine& line) {
        for (const Finding& finding : line.findings) {
            // The rules of a line's shape and text; every other error is of a value.
            switch (finding.rule) {
                case Rule::Utf16File:
                case Rule::ByteOrderMark:
                case Rule::NotText:
                case Rule::OtherEncodingLine:
                case Rule::UnknownKeyword:
                case Rule::ValueCount:
                case Rule::FullWidthComma:
                case Rule::TabBetweenValues:
                case Rule::LineEndInside:
                case Rule::ControlCharacter: whole = false; break;
                default: break;
            }
        }
    });
    return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool windows = size > 0 && (data[0] & 1);

    // A table: whatever comes out, every line reads whole (a value may still be
    // what its label does not ask for, or an ID the game stops at).
    for (const char* encoding : {"gbk", "utf-8"}) {
        g_files = {{"in.tsv", input}};
        const LineToolResult batch = Run({"--encoding", encoding, "--batch", "in.tsv", "-o", "out.qova"}, windows);
        REQUIRE(batch.status == 0 || batch.status == 2);
        REQUIRE((batch.status == 0) == (g_files.count("out.qova") == 1));
        if (batch.status != 0) continue;
        REQUIRE(EveryLineReadsWhole(g_files.at("out.qova")));
    }

    // A definition file with no findings, no blank lines and one kind of line
    // end comes back byte for byte through a table onto itself. (Written
    // again, every line ends as the first one does.)
    g_files = {{"defs.qova", input}};
    const LineToolResult check = Run({"--check", "defs.qova"}, windows);
    REQUIRE(check.status == 0 || check.status == 1 || check.status == 2);
    bool blank = input.empty() || input.find("\n\n") != std::string::npos || input.find("\n\r\n") != std::string::npos ||
                 input[0] == '\n' || input.rfind("\xEF\xBB\xBF\n", 0) == 0 || input.rfind("\xEF\xBB\xBF\r\n", 0) == 0;
    std::string copy = input;
    DecodedText decoded;
    DecodeText(copy, std::nullopt, decoded);
    std::size_t lfs = 0, crlfs = 0;
    for (std::size_t at = 0; at < decoded.text.size(); ++at)
        if (decoded.text[at] == '\n') ++lfs, crlfs += at > 0 && decoded.text[at - 1] == '\r';
    const bool mixedLineEnds = crlfs != 0 && crlfs != lfs;
    if (check.status == 0 && !blank && !mixedLineEnds) {
        const LineToolResult table = Run({"--to-table", "defs.qova", "-o", "defs.tsv"}, windows);
        REQUIRE(table.status == 0);
        const LineToolResult back = Run({"--batch", "defs.tsv", "-o", "defs.qova"}, windows);
        if (back.status == 0) REQUIRE(g_files["defs.qova"] == input);
    }
    return 0;
}
