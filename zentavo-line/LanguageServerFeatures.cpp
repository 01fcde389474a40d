// The language server's features: each asks the workspace's queries and
// puts the answer in the protocol's terms.
#include "Cp936.h"
#include "LanguageServer.h"
#include "Messages.h"
#include "OpenDocuments.h"
#include "Workspace.h"
#include "TextPositions.h"

namespace {

constexpr int kRequestFailed = -32803;

// The protocol's completion item kinds.
int CompletionKind(CompletionChoice::What what) {
    switch (what) {
        case CompletionChoice::What::Keyword: return 14;
        case CompletionChoice::What::Value: return 12;
        case CompletionChoice::What::Defined: return 18;
        case CompletionChoice::What::GameThing: return 21;
    }
    return 1;
}

// A string as JSON: quoted, escaped, and a byte that is not UTF-8 as U+FFFD.
void AppendJsonString(std::string_view text, std::string& out) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            std::uint32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, at, codePoint);
            if (length) out.append(text.substr(at, length));
            else out += "\xEF\xBF\xBD";
            at += length ? length : 1;
            continue;
        }
        if (byte == '"' || byte == '\\') out += {'\\', static_cast<char>(byte)};
        else if (byte == '\n') out += "\\n";
        else if (byte < 0x20 || byte == 0x7F) out += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
        else out += static_cast<char>(byte);
        ++at;
    }
    out += '"';
}

int SeverityOf(Severity severity) {
    switch (severity) {
        case Severity::Error: return 1;
        case Severity::Warning: return 2;
        case Severity::Note: return 3;
    }
    return 3;
}

// Lines of text each its own line: in markdown, a hard break ends each.
std::string LinesOf(const std::vector<std::string>& lines, bool plain) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : plain ? "\n" : "  \n") + line;
    return text;
}

}  // namespace

// Runs when the pointer rests on a value: what it is, as --explain says it.
LanguageServer::Json LanguageServer::Hover(const Json& params) {
    TextPlace place;
    const std::size_t document = PlaceOf(params, place);
    const std::optional<ValueAnswer> answer = Queries().WhatIs(document, place);
    if (!answer) return nullptr;
    const std::string bold = m_plainHover ? "" : "**";
    std::string shown;
    if (answer->field == 0) {
        shown = bold + Cp936ToUtf8(answer->kind->keyword) + bold + " (" + Cp936ToUtf8(answer->kind->caption) + ", " +
                std::string(answer->kind->english.name) + ")";
    } else {
        shown = bold + answer->facts.label + bold;
    }
    if (!answer->facts.help.empty()) shown += "\n\n" + LinesOf(answer->facts.help, m_plainHover);
    for (const Finding& finding : answer->findings) shown += "\n\n" + std::string(SeverityName(finding.severity)) + ": " + finding.text;
    if (!answer->facts.gameNames.empty())
        shown += "\n\n" + std::string(m_chinese ? u8"游戏里的：" : "in the game: ") + answer->facts.gameNames;
    if (answer->definedAt)
        shown += "\n\n" + std::string(m_chinese ? u8"定义在 " : "defined at ") + Documents().At(answer->definedAt->document).path +
                 ":" + std::to_string(answer->definedAt->line + 1) + ": " + (m_plainHover ? answer->definingLine : "`" + answer->definingLine + "`");
    return {{"contents", {{"kind", m_plainHover ? "plaintext" : "markdown"}, {"value", shown}}}, {"range", Range(answer->span)}};
}

// Runs as the player types, or asks: what the field at the place takes.
LanguageServer::Json LanguageServer::Completion(const Json& params) {
    TextPlace place;
    const std::size_t document = PlaceOf(params, place);
    const CompletionAnswer answer = Queries().CompletionsAt(document, place);
    const Json range = Range(answer.replacing);
    Json items = Json::array();
    for (const CompletionChoice& choice : answer.choices)
        items.push_back({{"label", choice.label},
                         {"kind", CompletionKind(choice.what)},
                         {"detail", choice.detail},
                         {"filterText", choice.label},
                         {"textEdit", {{"range", range}, {"newText", choice.text}}}});
    return {{"isIncomplete", answer.incomplete}, {"items", items}};
}

// Runs at "go to definition": the lines that define what the value names.
LanguageServer::Json LanguageServer::Definition(const Json& params) {
    TextPlace place;
    const std::size_t document = PlaceOf(params, place);
    Json locations = Json::array();
    for (const DocumentSpan& span : Queries().Definitions(document, place)) locations.push_back(Location(span));
    return locations;
}

// Runs at "find references": the lines that name it, and those that define it when asked.
LanguageServer::Json LanguageServer::References(const Json& params) {
    TextPlace place;
    const std::size_t document = PlaceOf(params, place);
    const Json context = params.value("context", Json::object());
    const bool declarations = context.is_object() && context.value("includeDeclaration", true);
    Json locations = Json::array();
    if (declarations)
        for (const DocumentSpan& span : Queries().Definitions(document, place)) locations.push_back(Location(span));
    for (const DocumentSpan& span : Queries().Uses(document, place)) locations.push_back(Location(span));
    return locations;
}

// Runs at a rename: every definition and naming of a material or a furnace.
LanguageServer::Json LanguageServer::Rename(const Json& params) {
    TextPlace place;
    const std::size_t document = PlaceOf(params, place);
    if (!params.contains("newName") || !params["newName"].is_string()) throw Refusal{-32602, "no new name"};
    const std::optional<std::vector<SpanEdit>> edits = Queries().Rename(document, place, params["newName"]);
    if (!edits) throw Refusal{kRequestFailed, "only a tool material, an armour material or a furnace is renamed"};
    Json changes = Json::object();
    for (const SpanEdit& edit : *edits) changes[UriOf(edit.span.document)].push_back({{"range", Range(edit.span)}, {"newText", edit.text}});
    return {{"changes", changes}};
}

// Runs when the editor offers fixes for lines: each finding's fixes, and reopening a document misread.
LanguageServer::Json LanguageServer::CodeActions(const Json& params) {
    const std::size_t document = DocumentOf(params);
    const Json range = params.value("range", Json::object());
    const Json start = range.is_object() ? range.value("start", Json::object()) : Json::object();
    const Json end = range.is_object() ? range.value("end", Json::object()) : Json::object();
    const std::size_t first = start.is_object() ? start.value("line", std::size_t{0}) : 0;
    const std::size_t last = end.is_object() ? end.value("line", first) : first;
    Json actions = Json::array();
    // Reopening is the client's to do: offered only to a client that says it does it.
    if (const std::optional<Encoding> misread = Documents().At(document).misread; misread && m_clientReopens) {
        const std::string key(EncodingKey(*misread));
        actions.push_back({{"title", (m_chinese ? u8"用 " : "Reopen in ") + EncodingName(*misread, m_chinese) + (m_chinese ? u8" 重新打开" : "")},
                           {"kind", "quickfix"},
                           {"command", {{"title", "Reopen"}, {"command", "zentavo.reopenWithEncoding"}, {"arguments", {UriOf(document), key}}}}});
    }
    for (const FixAnswer& fix : Queries().FixesOn(document, first, last))
        actions.push_back({{"title", fix.title},
                           {"kind", "quickfix"},
                           {"edit", {{"changes", {{UriOf(document), {{{"range", Range(fix.edit.span)}, {"newText", fix.edit.text}}}}}}}}});
    return actions;
}

std::string LanguageServer::DiagnosticsOf(std::size_t document) const {
    // Written as text, not as a tree of JSON values: a file may hold tens of thousands of findings.
    std::string out = "[";
    const auto add = [&](std::size_t line, std::size_t from, std::size_t to, int severity, std::string_view code, std::string_view message) {
        if (out.size() > 1) out += ',';
        out += "{\"range\":{\"start\":{\"line\":" + std::to_string(line) + ",\"character\":" + std::to_string(from) +
               "},\"end\":{\"line\":" + std::to_string(line) + ",\"character\":" + std::to_string(to) + "}},\"severity\":" +
               std::to_string(severity) + ",\"code\":";
        AppendJsonString(code, out);
        out += ",\"source\":\"zentavo\",\"message\":";
        AppendJsonString(message, out);
        out += '}';
    };
    if (const std::optional<Encoding> misread = Documents().At(document).misread) {
        const std::string name = EncodingName(*misread, m_chinese);
        add(0, 0, 0, 1, "encoding",
            m_chinese ? u8"编辑器没有按这个文件的编码打开它：它的字节是 " + name + u8"，请用 " + name + u8" 重新打开"
                      : "the editor opened this file in another encoding than its bytes, which are " + name + ": reopen it in " + name);
    }
    // A file the game passes over: nothing of it is checked, and it is to be renamed.
    if (const OpenDocuments::Document& of = Documents().At(document); of.passedOver)
        add(0, 0, 0, SeverityOf(SpecOf(Rule::FileNotRead).severity), SpecOf(Rule::FileNotRead).name, SayFileNotRead(of.path, m_chinese));
    const PositionUnit unit = m_utf8Positions ? PositionUnit::Utf8Bytes : PositionUnit::Utf16Units;
    const DocumentFindings found = Queries().FindingsIn(document);
    for (const PlacedFinding& placed : found.placed) {
        const std::string& line = Documents().Line(document, placed.span.line);
        add(placed.span.line, PositionOf(line, placed.span.from, unit), PositionOf(line, placed.span.to, unit),
            SeverityOf(placed.finding->severity), SpecOf(placed.finding->rule).name, placed.finding->text);
    }
    out += ']';
    return out;
}
