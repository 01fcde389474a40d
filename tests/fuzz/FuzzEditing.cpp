// An editor editing an open document through the language server: ranges
// anywhere in the document (its empty last line too), line ends LF and CR LF,
// and characters beyond the Basic Multilingual Plane, in UTF-16 or UTF-8
// positions. After every edit the workspace's lines are the editor's, and the
// findings are those a whole check of the files, as they would be saved, gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Require.h"

#include "DefinitionChecker.h"
#include "LanguageServer.h"
#include "MemoryFileSystem.h"
#include "OpenDocuments.h"

namespace {

using Json = nlohmann::json;

std::string Framed(const Json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The editor's own model of its text, written here apart from the core's: lines split at LF, a CR before
// it belonging to the line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += text[at];
        }
    }
    return lines;
}

// The bytes where a line's characters start, and its end: the places a position may stand at.
std::vector<std::size_t> Boundaries(const std::string& line) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < line.size(); ++k)
        if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) at.push_back(k);
    at.push_back(line.size());
    return at;
}

// A byte of a line as a position in a unit: UTF-8 bytes, or UTF-16 code units (two for a character of four bytes).
std::size_t UnitsTo(const std::string& line, std::size_t byte, bool utf8) {
    if (utf8) return byte;
    std::size_t units = 0;
    for (std::size_t k = 0; k < byte; ++k) {
        const auto c = static_cast<unsigned char>(line[k]);
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// What may be typed or pasted.
const char* const kPieces[] = {"\n", "\r\n", u8"\U0001D11E", u8"，", "\t", "fuel,", "263", "1600", ",", "item,i,", "tool material,RUBY,2,500,7.0,3,10",
                               u8"红", "x", u8"\u200B", "tool,Pick,601,pick,pickaxe,RUBI", "1", "", "fule"};

struct Input {
    std::string_view bytes;
    std::size_t at = 0;
    unsigned Next() { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0; }
    bool More() const { return at < bytes.size(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input{std::string_view(reinterpret_cast<const char*>(data), size)};
    const bool utf8 = input.Next() & 1;
    const std::string gbk = "tool material,RUBY,2,500,7.0,3,10\nitem,\xBA\xEC\xB1\xA6\xCA\xAF,600,ruby\n";
    std::string text = u8"tool,Pick\U0001D11E,601,pick,pickaxe,RUBY\r\nfule,1\r\n";
    MemoryFileSystem files;
    files.folders = {"/q"};
    files.byPath["/q/a.qova"] = gbk;
    files.byPath["/q/b.qova"] = text;
    LanguageServer server(files, false);
    Json capabilities = Json::object();
    if (utf8) capabilities["general"]["positionEncodings"] = {"utf-8"};
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"rootUri", "file:///q"}, {"capabilities", capabilities}}}}));
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}));
    const std::string uri = "file:///q/b.qova";
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"}, {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}}}}));
    for (int version = 2; input.More(); ++version) {
        // A range between two places of the text as it is, and what replaces it.
        std::vector<std::string> lines = Lines(text);
        const auto place = [&](std::size_t& line, std::size_t& byte) {
            line = input.Next() % lines.size();
            const std::vector<std::size_t> boundaries = Boundaries(lines[line]);
            byte = boundaries[input.Next() % boundaries.size()];
        };
        std::size_t startLine = 0, startByte = 0, endLine = 0, endByte = 0;
        place(startLine, startByte);
        place(endLine, endByte);
        if (endLine < startLine || (endLine == startLine && endByte < startByte)) std::swap(startLine, endLine), std::swap(startByte, endByte);
        const std::size_t startUnits = UnitsTo(lines[startLine], startByte, utf8), endUnits = UnitsTo(lines[endLine], endByte, utf8);
        std::string typed;
        for (unsigned count = input.Next() % 4; count > 0; --count) typed += kPieces[input.Next() % std::size(kPieces)];
        const bool whole = input.Next() % 16 == 0;
        // The editor's text after the edit, its line ends kept.
        std::vector<std::size_t> lineStarts{0};
        for (std::size_t at = 0; at < text.size(); ++at)
            if (text[at] == '\n') lineStarts.push_back(at + 1);
        const std::size_t from = whole ? 0 : lineStarts[startLine] + startByte;
        const std::size_t to = whole ? text.size() : lineStarts[endLine] + endByte;
        text = text.substr(0, from) + typed + text.substr(to);
        Json change = {{"text", typed}};
        if (!whole)
            change["range"] = {{"start", {{"line", startLine}, {"character", startUnits}}}, {"end", {{"line", endLine}, {"character", endUnits}}}};
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                               {"params", {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", {change}}}}}));

        // The workspace's lines are the editor's.
        const OpenDocuments& documents = server.Served().Documents();
        const std::optional<std::size_t> document = documents.Find("/q/b.qova");
        REQUIRE(document);
        lines = Lines(text);
        REQUIRE(documents.At(*document).lines == lines);
        // The findings are a whole check's of the files as saved.
        files.byPath["/q/b.qova"] = text;
        std::string aBytes = gbk, bBytes = text;
        DecodedText a, b;
        REQUIRE(DecodeText(aBytes, std::nullopt, a) && DecodeText(bBytes, std::nullopt, b));
        std::vector<std::vector<std::vector<Finding>>> byLine(2);
        CheckDefinitionTexts({&a, &b}, {"a.qova", "b.qova"}, false,  // named as in the folder
                             [&](std::size_t file, FileLine& line) { byLine[file].push_back(line.findings); });
        const std::optional<std::size_t> other = documents.Find("/q/a.qova");
        REQUIRE(other);
        for (const auto& [file, checked] : {std::pair{*other, &byLine[0]}, std::pair{*document, &byLine[1]}}) {
            const std::size_t count = documents.At(file).lines.size();
            REQUIRE(checked->size() <= count);
            for (std::size_t line = 0; line < count; ++line) {
                const std::vector<Finding>& mine = documents.FindingsOf(file, line);
                const std::vector<Finding> none;
                const std::vector<Finding>& theirs = line < checked->size() ? (*checked)[line] : none;
                REQUIRE(mine.size() == theirs.size());
                for (std::size_t n = 0; n < mine.size(); ++n)
                    REQUIRE(mine[n].rule == theirs[n].rule && mine[n].column == theirs[n].column && mine[n].end == theirs[n].end &&
                            mine[n].text == theirs[n].text && mine[n].fixes.size() == theirs[n].fixes.size());
            }
        }
    }
    return 0;
}
