#include "LanguageServer.h"

#include <algorithm>

#include "Cp936.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "GameIds.h"
#include "KindCatalogue.h"
#include "TextDecoding.h"
#include "TextPositions.h"

namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700, kInvalidRequest = -32600, kMethodNotFound = -32601, kInvalidParams = -32602,
              kServerNotInitialized = -32002, kRequestFailed = -32803;

// A file URI as a path, and back: percent escapes, and a drive letter without the slash before it.
std::string PathOf(const std::string& uri) {
    std::string path = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
    std::string decoded;
    for (std::size_t at = 0; at < path.size(); ++at) {
        const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : -1; };
        if (path[at] == '%' && at + 2 < path.size() && hex(path[at + 1]) >= 0 && hex(path[at + 2]) >= 0) {
            decoded += static_cast<char>(hex(path[at + 1]) * 16 + hex(path[at + 2]));
            at += 2;
        } else {
            decoded += path[at];
        }
    }
    if (decoded.size() > 2 && decoded[0] == '/' && decoded[2] == ':') decoded.erase(0, 1);
    return decoded;
}

std::string UriOf(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string uri = "file://";
    if (path.size() > 1 && path[1] == ':') uri += '/';
    static const char* const kHex = "0123456789ABCDEF";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') uri += c;
        else uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    return uri;
}

// The lines of a text as an editor has them: at LF, a CR before it belonging to the line end. A text that
// ends in a line end has an empty last line, where the editor's next keystroke may land.
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    lines.emplace_back(text.substr(start));
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

// Whether an editor's last line is the nothing after the text's last line end, which the game reads no row of.
bool LastLineUnread(const std::vector<std::string>& lines) { return lines.size() > 1 && lines.back().empty(); }

// Where each field of a line starts and ends (bytes): fields split at its commas; the keyword is field 0.
struct Fields {
    std::vector<std::size_t> starts, ends;
    explicit Fields(const std::string& text) {
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
            starts.push_back(start);
            ends.push_back(comma);
        }
        starts.push_back(start);
        ends.push_back(text.size());
    }
    std::size_t At(std::size_t byte) const {
        std::size_t field = 0;
        while (field + 1 < starts.size() && byte >= starts[field + 1]) ++field;
        return field;
    }
};

std::string ToCp936(std::string_view utf8) {
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936ForReading(utf8, cp936, bad);
    return cp936;
}

const KindSpec* KindOfLine(const std::string& text) {
    return KindWithKeyword(ToCp936(text.substr(0, text.find(','))));
}

}  // namespace

LanguageServer::LanguageServer(FileSystem& files, bool chinese) : m_files(files), m_chinese(chinese) {}

// ---- Messages in and out ----

std::vector<std::string> LanguageServer::Receive(std::string_view bytes) {
    m_out.clear();
    m_input.append(bytes);
    for (;;) {
        if (m_skipping) {
            const std::size_t skipped = std::min(m_skipping, m_input.size());
            m_input.erase(0, skipped);
            m_skipping -= skipped;
            if (m_skipping) break;
        }
        const std::size_t headerEnd = m_input.find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            // A header never ends: what came is no message.
            if (m_input.size() > 65536) {
                m_input.clear();
                Refuse(nullptr, kInvalidRequest, "a message header without its end");
            }
            break;
        }
        std::size_t length = 0;
        bool hasLength = false;
        for (std::size_t at = 0; at < headerEnd;) {
            std::size_t end = m_input.find("\r\n", at);
            if (end == std::string::npos || end > headerEnd) end = headerEnd;
            const std::string field = m_input.substr(at, end - at);
            const std::string name = "content-length:";
            std::string lower = field.substr(0, name.size());
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower == name) {
                const std::string value = field.substr(name.size());
                const std::size_t digits = value.find_first_of("0123456789");
                hasLength = digits != std::string::npos && value.size() - digits <= 18;
                length = hasLength ? std::stoull(value.substr(digits)) : 0;
            }
            at = end + 2;
        }
        m_input.erase(0, headerEnd + 4);
        if (!hasLength) {
            Refuse(nullptr, kInvalidRequest, "a message without its Content-Length");
            continue;
        }
        if (length > kLargestMessage) {
            Refuse(nullptr, kInvalidRequest, "a message over 64 MiB");
            m_skipping = length;
            continue;
        }
        if (m_input.size() < length) {
            // Not whole yet: the header again, once the body is in.
            m_input.insert(0, "Content-Length: " + std::to_string(length) + "\r\n\r\n");
            break;
        }
        const std::string body = m_input.substr(0, length);
        m_input.erase(0, length);
        const Json message = Json::parse(body, nullptr, false);
        if (message.is_discarded() || !message.is_object()) Refuse(nullptr, kParseError, "a message that is no JSON object");
        else Handle(message);
        if (m_exited) break;
    }
    return std::move(m_out);
}

void LanguageServer::Send(const Json& message) {
    const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    m_out.push_back("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

void LanguageServer::Reply(const Json& id, Json result) { Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}); }

void LanguageServer::Refuse(const Json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LanguageServer::Notify(const std::string& method, Json params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void LanguageServer::Handle(const Json& message) {
    const auto methodAt = message.find("method");
    const bool request = message.contains("id");
    const Json id = request ? message["id"] : Json();
    if (methodAt == message.end() || !methodAt->is_string()) {
        if (request && !message.contains("result") && !message.contains("error"))
            Refuse(id, kInvalidRequest, "a request without a method");
        return;  // a reply to a request of ours, which makes none
    }
    const std::string method = *methodAt;
    const Json params = message.value("params", Json::object());
    if (method == "exit") {
        m_exited = true;
        return;
    }
    if (method == "initialize") return Reply(id, Initialize(params));
    if (!m_initialized) {
        if (request) Refuse(id, kServerNotInitialized, "not initialized");
        return;
    }
    if (method == "initialized") return LoadFolder();
    if (method == "shutdown") {
        m_shutDown = true;
        return Reply(id, nullptr);
    }
    if (method == "textDocument/didOpen") return Opened(params);
    if (method == "textDocument/didChange") return Changed(params);
    if (method == "textDocument/didClose") return Closed(params);
    if (method == "workspace/didChangeConfiguration") {
        const Json settings = params.value("settings", Json::object());
        const Json zentavo = settings.is_object() ? settings.value("zentavo", Json::object()) : Json::object();
        if (zentavo.is_object() && zentavo.contains("gameFolder") && zentavo["gameFolder"].is_string()) {
            m_gameFolder = zentavo["gameFolder"].get<std::string>();
            LoadFolder();
        }
        return;
    }
    if (method == "textDocument/didSave" || method.rfind("$/", 0) == 0 || !request) return;  // notifications passed over

    std::size_t file = 0, line = 0, byte = 0;
    if (method == "textDocument/hover") {
        if (!Place(id, params, file, line, byte)) return;
        const std::optional<Json> hover = Hover(file, line, byte);
        return Reply(id, hover ? *hover : Json());
    }
    if (method == "textDocument/completion") {
        if (!Place(id, params, file, line, byte)) return;
        return Reply(id, Completion(file, line, byte));
    }
    if (method == "textDocument/definition") {
        if (!Place(id, params, file, line, byte)) return;
        return Reply(id, Locations(file, line, byte, true, false));
    }
    if (method == "textDocument/references") {
        if (!Place(id, params, file, line, byte)) return;
        const Json context = params.value("context", Json::object());
        const bool declarations = context.is_object() && context.value("includeDeclaration", true);
        return Reply(id, Locations(file, line, byte, declarations, true));
    }
    if (method == "textDocument/rename") {
        if (!Place(id, params, file, line, byte)) return;
        if (!params.contains("newName") || !params["newName"].is_string())
            return Refuse(id, kInvalidParams, "no new name");
        const std::optional<Json> edit = Rename(file, line, byte, params["newName"]);
        if (!edit) return Refuse(id, kRequestFailed, "only a tool material, an armour material or a furnace is renamed");
        return Reply(id, *edit);
    }
    if (method == "textDocument/codeAction") {
        const Json document = params.value("textDocument", Json::object());
        const std::size_t at =
            document.is_object() && document.contains("uri") && document["uri"].is_string() ? FileOf(document["uri"]) : kNoFile;
        if (at == kNoFile) return Refuse(id, kRequestFailed, "no such file in the workspace");
        return Reply(id, CodeActions(at, params.value("range", Json::object())));
    }
    Refuse(id, kMethodNotFound, "no such method: " + method);
}

// ---- The workspace ----

LanguageServer::Json LanguageServer::Initialize(const Json& params) {
    m_initialized = true;
    // Positions in UTF-8 where the client offers them; else UTF-16, the protocol's default.
    const Json general = params.value("capabilities", Json::object()).value("general", Json::object());
    if (general.is_object() && general.contains("positionEncodings") && general["positionEncodings"].is_array())
        for (const Json& encoding : general["positionEncodings"])
            if (encoding == "utf-8") m_utf8Positions = true;
    if (params.contains("rootUri") && params["rootUri"].is_string()) m_root = PathOf(params["rootUri"]);
    else if (params.contains("rootPath") && params["rootPath"].is_string()) m_root = params["rootPath"];
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array() && !params["workspaceFolders"].empty() &&
        params["workspaceFolders"][0].is_object() && params["workspaceFolders"][0].contains("uri"))
        m_root = PathOf(params["workspaceFolders"][0]["uri"]);
    // The game folder, when the editor names it: {"gameFolder": …}, {"zentavo": {"gameFolder": …}} or {"zentavo.gameFolder": …}.
    const Json options = params.value("initializationOptions", Json::object());
    if (options.is_object()) {
        for (const Json* holder : {&options, options.contains("zentavo") ? &options["zentavo"] : nullptr})
            if (holder && holder->is_object() && holder->contains("gameFolder") && (*holder)["gameFolder"].is_string())
                m_gameFolder = (*holder)["gameFolder"].get<std::string>();
        if (options.contains("zentavo.gameFolder") && options["zentavo.gameFolder"].is_string())
            m_gameFolder = options["zentavo.gameFolder"].get<std::string>();
    }
    return {{"capabilities",
             {{"positionEncoding", m_utf8Positions ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", {","}}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"renameProvider", true},
              {"codeActionProvider", true}}},
            {"serverInfo", {{"name", "zentavo-line"}, {"version", ZENTAVO_VERSION}}}};
}

std::string LanguageServer::CheckedBytes(const File& file, const std::string& text) const {
    // An open file is checked as its encoding on disk would save it.
    return file.disk == Encoding::Cp936 ? ToCp936(text) : text;
}

void LanguageServer::LoadFolder() {
    // Open files keep the editor's text.
    std::vector<File> open;
    for (File& file : m_open)
        if (file.open) open.push_back(std::move(file));
    m_open.clear();
    m_workspace = std::make_unique<Workspace>(m_files);
    if (!m_root.empty()) m_workspace->Load({m_root});
    m_workspace->FindGameFolder(m_gameFolder);
    m_live = std::make_unique<LiveFindings>(m_chinese, m_workspace->Game().Files());
    for (const auto& loaded : m_workspace->Files()) {
        if (loaded->role == FileRole::NotRead) continue;
        File file;
        file.path = m_files.FullPath(loaded->path);
        file.uri = UriOf(file.path);
        file.disk = loaded->text.encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8;
        file.form = {IsUtf16(loaded->text.encoding), loaded->text.byteOrderMark, false};
        std::vector<std::string> bytes;
        RowReader rows(loaded->text.text, RowEnds::Lf);
        for (std::string_view row; rows.Next(row);) {
            bytes.emplace_back(row);
            file.text.push_back(LineForPeople(row, loaded->text.ReadLine(row).encoding));
        }
        for (File& was : open)
            if (was.path == file.path) {
                file.text = std::move(was.text);
                file.open = true;
                was.path.clear();
                bytes.clear();
                for (const std::string& text : file.text) bytes.push_back(CheckedBytes(file, text));
            }
        m_live->AddFile(file.path, file.form, std::move(bytes));
        m_open.push_back(std::move(file));
    }
    m_live->Start();
    for (File& was : open) {
        if (was.path.empty()) continue;
        std::vector<std::string> bytes;
        for (const std::string& text : was.text) bytes.push_back(CheckedBytes(was, text));
        m_live->AddFile(was.path, was.form, std::move(bytes));
        m_open.push_back(std::move(was));
    }
    for (File& file : m_open) file.published.clear();  // every file's findings go out, none too
    PublishDiagnostics();
}

std::size_t LanguageServer::FileOf(const std::string& uri) const {
    const std::string path = PathOf(uri);
    for (std::size_t k = 0; k < m_open.size(); ++k)
        if (m_open[k].path == path || m_open[k].uri == uri) return k;
    return kNoFile;
}

void LanguageServer::Opened(const Json& params) {
    const Json document = params.value("textDocument", Json::object());
    if (!document.is_object() || !document.contains("uri") || !document["uri"].is_string() || !document.contains("text") ||
        !document["text"].is_string())
        return;
    if (!m_live) LoadFolder();
    const std::string uri = document["uri"];
    std::vector<std::string> text = LinesOf(document["text"].get<std::string>());
    if (const std::size_t known = FileOf(uri); known != kNoFile) {
        File& file = m_open[known];
        // The editor read the bytes as another encoding (VS Code's guess at GBK fails often): said once, with a fix.
        file.misread.reset();
        std::string onDisk, reason;
        DecodedText decoded;
        if (file.text != text && m_files.ReadFile(file.path, onDisk, reason) == ReadOutcome::Read &&
            DecodeText(onDisk, std::nullopt, decoded) && decoded.encoding && !decoded.byteOrderMark) {
            std::string again;
            for (std::size_t k = 0; k + LastLineUnread(text) < text.size(); ++k) again += CheckedBytes(file, text[k]) + "\n";
            std::string rows;
            RowReader reader(decoded.text, RowEnds::Lf);
            for (std::string_view row; reader.Next(row);) rows += std::string(row) + "\n";
            if (again != rows) file.misread = decoded.encoding;
        }
        file.text = std::move(text);
        file.open = true;
        file.form.lastUnread = LastLineUnread(file.text);
        std::vector<std::string> bytes;
        for (const std::string& line : file.text) bytes.push_back(CheckedBytes(file, line));
        m_live->Replace(known, file.form, std::move(bytes));
    } else {
        // A file from elsewhere: checked with the folder's, as one more.
        File file;
        file.path = PathOf(uri);
        file.uri = uri;
        file.text = std::move(text);
        file.open = true;
        file.form.lastUnread = LastLineUnread(file.text);
        std::vector<std::string> bytes;
        for (const std::string& line : file.text) bytes.push_back(CheckedBytes(file, line));
        m_live->AddFile(file.path, file.form, std::move(bytes));
        m_open.push_back(std::move(file));
    }
    PublishDiagnostics();
}

void LanguageServer::Changed(const Json& params) {
    const Json document = params.value("textDocument", Json::object());
    const std::size_t at =
        document.is_object() && document.contains("uri") && document["uri"].is_string() ? FileOf(document["uri"]) : kNoFile;
    if (at == kNoFile || !params.contains("contentChanges") || !params["contentChanges"].is_array()) return;
    const std::size_t index = at;
    File& file = m_open[index];
    for (const Json& change : params["contentChanges"]) {
        if (!change.is_object() || !change.contains("text") || !change["text"].is_string()) continue;
        const std::string text = change["text"];
        if (!change.contains("range")) {
            file.text = LinesOf(text);
            file.form.lastUnread = LastLineUnread(file.text);
            std::vector<std::string> bytes;
            for (const std::string& line : file.text) bytes.push_back(CheckedBytes(file, line));
            m_live->Replace(index, file.form, std::move(bytes));
            continue;
        }
        const Json& range = change["range"];
        const auto position = [&](const char* name, std::size_t& line, std::size_t& byte) {
            const Json point = range.value(name, Json::object());
            line = std::min<std::size_t>(point.value("line", 0u), file.text.empty() ? 0 : file.text.size() - 1);
            byte = file.text.empty() ? 0 : ByteAt(file.text[line], point.value("character", 0u));
        };
        if (file.text.empty()) file.text.emplace_back();
        std::size_t firstLine = 0, firstByte = 0, lastLine = 0, lastByte = 0;
        position("start", firstLine, firstByte);
        position("end", lastLine, lastByte);
        if (lastLine < firstLine || (lastLine == firstLine && lastByte < firstByte)) continue;
        std::string joined = file.text[firstLine].substr(0, firstByte) + text + file.text[lastLine].substr(lastByte);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = joined.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(joined.substr(start, end - start));
        lines.push_back(joined.substr(start));
        for (std::string& line : lines)
            if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> bytes;
        for (const std::string& line : lines) bytes.push_back(CheckedBytes(file, line));
        file.text.erase(file.text.begin() + static_cast<std::ptrdiff_t>(firstLine),
                        file.text.begin() + static_cast<std::ptrdiff_t>(lastLine) + 1);
        file.text.insert(file.text.begin() + static_cast<std::ptrdiff_t>(firstLine), lines.begin(), lines.end());
        m_live->Splice(index, firstLine, lastLine - firstLine + 1, std::move(bytes));
        file.form.lastUnread = LastLineUnread(file.text);
        m_live->LastUnread(index, file.form.lastUnread);
    }
    PublishDiagnostics();
}

void LanguageServer::Closed(const Json& params) {
    const Json document = params.value("textDocument", Json::object());
    const std::size_t at =
        document.is_object() && document.contains("uri") && document["uri"].is_string() ? FileOf(document["uri"]) : kNoFile;
    if (at == kNoFile) return;
    // What is on disk counts again.
    File& file = m_open[at];
    file.open = false;
    file.misread.reset();
    std::string bytes, reason;
    DecodedText decoded;
    if (m_files.ReadFile(file.path, bytes, reason) != ReadOutcome::Read || !DecodeText(bytes, std::nullopt, decoded)) return;
    std::vector<std::string> rows;
    file.text.clear();
    RowReader reader(decoded.text, RowEnds::Lf);
    for (std::string_view row; reader.Next(row);) {
        rows.emplace_back(row);
        file.text.push_back(LineForPeople(row, decoded.ReadLine(row).encoding));
    }
    file.form = {IsUtf16(decoded.encoding), decoded.byteOrderMark, false};
    m_live->Replace(at, file.form, std::move(rows));
    PublishDiagnostics();
}

// ---- Positions ----

std::size_t LanguageServer::ByteAt(const std::string& text, std::size_t units) const {
    return ::ByteAt(text, units, m_utf8Positions ? PositionUnit::Utf8Bytes : PositionUnit::Utf16Units);
}

std::size_t LanguageServer::UnitsTo(const std::string& text, std::size_t byte) const {
    return PositionOf(text, byte, m_utf8Positions ? PositionUnit::Utf8Bytes : PositionUnit::Utf16Units);
}

LanguageServer::Json LanguageServer::Range(const std::string& text, std::size_t line, std::size_t from, std::size_t to) const {
    return {{"start", {{"line", line}, {"character", UnitsTo(text, from)}}}, {"end", {{"line", line}, {"character", UnitsTo(text, to)}}}};
}

bool LanguageServer::Place(const Json& id, const Json& params, std::size_t& file, std::size_t& line, std::size_t& byte) {
    const Json document = params.value("textDocument", Json::object());
    const Json position = params.value("position", Json::object());
    const std::size_t at =
        document.is_object() && document.contains("uri") && document["uri"].is_string() ? FileOf(document["uri"]) : kNoFile;
    if (at == kNoFile) {
        Refuse(id, kRequestFailed, "no such file in the workspace");
        return false;
    }
    if (!position.is_object() || !position.contains("line") || !position["line"].is_number_unsigned() ||
        position["line"].get<std::size_t>() >= std::max<std::size_t>(m_open[at].text.size(), 1)) {
        Refuse(id, kInvalidParams, "no such position");
        return false;
    }
    file = at;
    line = position["line"];
    const std::string text = line < m_open[file].text.size() ? m_open[file].text[line] : std::string();
    byte = ByteAt(text, position.value("character", 0u));
    return true;
}

// ---- Diagnostics ----

LanguageServer::Json LanguageServer::DiagnosticsOf(std::size_t fileIndex) const {
    const File& file = m_open[fileIndex];
    Json diagnostics = Json::array();
    if (file.misread) {
        const std::string name = EncodingName(*file.misread, m_chinese);
        diagnostics.push_back({{"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
                               {"severity", 1},
                               {"source", "zentavo"},
                               {"code", "encoding"},
                               {"message", m_chinese ? u8"编辑器没有按这个文件的编码打开它：它的字节是 " + name + u8"，请用 " + name + u8" 重新打开"
                                                     : "the editor opened this file in another encoding than its bytes, which are " + name +
                                                           ": reopen it in " + name}});
    }
    for (std::size_t line = 0; line < m_live->Lines(fileIndex) && line < file.text.size(); ++line) {
        const std::string& text = file.text[line];
        for (const Finding& finding : m_live->FindingsOf(fileIndex, line)) {
            const std::size_t from = ByteOfColumn(text, finding.column), to = ByteOfColumn(text, finding.end);
            const int severity = finding.severity == Severity::Error ? 1 : finding.severity == Severity::Warning ? 2 : 3;
            diagnostics.push_back({{"range", Range(text, line, from, std::max(to, from))},
                                   {"severity", severity},
                                   {"code", SpecOf(finding.rule).name},
                                   {"source", "zentavo"},
                                   {"message", finding.text}});
        }
    }
    return diagnostics;
}

void LanguageServer::PublishDiagnostics() {
    std::vector<bool> pending(m_open.size(), false);
    for (const std::size_t file : m_live->TakeTouchedFiles())
        if (file < pending.size()) pending[file] = true;
    for (std::size_t k = 0; k < m_open.size(); ++k) {
        File& file = m_open[k];
        if (!pending[k] && !file.published.empty()) continue;
        const Json diagnostics = DiagnosticsOf(k);
        // Only the files whose findings changed.
        const std::string dumped = diagnostics.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (dumped == file.published) continue;
        file.published = dumped;
        Notify("textDocument/publishDiagnostics", {{"uri", file.uri}, {"diagnostics", diagnostics}});
    }
}

// ---- What a field is ----

namespace {

// The field of a line's kind at a place; none for the keyword or a field beyond the kind's.
const FieldRule* RuleOf(const KindSpec* kind, std::size_t field) {
    if (!kind || field == 0 || field > static_cast<std::size_t>(kind->slotCount)) return nullptr;
    return &RulesOf(kind->kind).fields[field - 1];
}

// The field of a line that defines (or names) in a table.
std::size_t FieldOfTable(const std::string& text, LinkTable table, bool defines) {
    const KindSpec* kind = KindOfLine(text);
    for (std::size_t field = 1; kind && field <= static_cast<std::size_t>(kind->slotCount); ++field) {
        LinkTable linked;
        bool linkDefines = false;
        if (LinkTableOf(RulesOf(kind->kind).fields[field - 1].link, linked, linkDefines) && linked == table &&
            linkDefines == defines)
            return field;
    }
    return 0;
}

}  // namespace

LanguageServer::Json LanguageServer::LocationOf(const ::Place& place, std::size_t field) const {
    const File& file = m_open[place.file];
    const std::size_t line = place.line - 1;
    const std::string text = line < file.text.size() ? file.text[line] : std::string();
    const Fields fields(text);
    const std::size_t at = std::min(field, fields.starts.size() - 1);
    return {{"uri", file.uri}, {"range", Range(text, line, fields.starts[at], fields.ends[at])}};
}

std::optional<LanguageServer::Json> LanguageServer::Hover(std::size_t fileIndex, std::size_t line, std::size_t byte) const {
    const File& file = m_open[fileIndex];
    if (line >= file.text.size()) return std::nullopt;
    const std::string& text = file.text[line];
    const Fields fields(text);
    const std::size_t field = fields.At(byte);
    const KindSpec* kind = KindOfLine(text);
    if (!kind) return std::nullopt;
    const std::string help = m_chinese ? Cp936ToUtf8(kind->helpText) : std::string(kind->english.help);
    std::string shown;
    if (field == 0) {
        shown = "**" + Cp936ToUtf8(kind->keyword) + "** (" + Cp936ToUtf8(kind->caption) + ", " + std::string(kind->english.name) +
                ")\n\n" + help;
    } else {
        const FieldRule* rule = RuleOf(kind, field);
        if (!rule) return std::nullopt;
        const std::string label = m_chinese ? Cp936ToUtf8(SlotLabel(*kind, static_cast<int>(field)))
                                            : std::string(kind->english.labels[field - 1]);
        const std::string value = text.substr(fields.starts[field], fields.ends[field] - fields.starts[field]);
        shown = "**" + label + "**\n\n" + help;
        // The value's findings, the game's name of an ID, and the line that defines what it names.
        const std::size_t first = Utf8CharactersBefore(text, fields.starts[field]) + 1,
                          last = Utf8CharactersBefore(text, fields.ends[field]) + 1;
        for (const Finding& finding : m_live->FindingsOf(fileIndex, line))
            if (finding.column >= first && finding.column <= last)
                shown += "\n\n" + std::string(SeverityName(finding.severity)) + ": " + finding.text;
        const std::string names = GameNamesIn(*rule, ToCp936(value));
        if (!names.empty()) shown += "\n\n" + std::string(m_chinese ? u8"游戏里的：" : "in the game: ") + names;
        LinkTable table;
        bool defines = false;
        if (!value.empty() && LinkTableOf(rule->link, table, defines) && !defines) {
            const std::vector<::Place> places = m_live->Definitions(table, LinkKey(table, ToCp936(value)));
            if (!places.empty()) {
                const File& where = m_open[places[0].file];
                shown += "\n\n" + std::string(m_chinese ? u8"定义在 " : "defined at ") + where.path + ":" +
                         std::to_string(places[0].line) + ": `" + where.text[places[0].line - 1] + "`";
            }
        }
    }
    return Json{{"contents", {{"kind", "markdown"}, {"value", shown}}},
                {"range", Range(text, line, fields.starts[field], fields.ends[field])}};
}

LanguageServer::Json LanguageServer::Completion(std::size_t fileIndex, std::size_t line, std::size_t byte) const {
    const File& file = m_open[fileIndex];
    const std::string text = line < file.text.size() ? file.text[line] : std::string();
    const Fields fields(text);
    const std::size_t field = fields.At(byte);
    const std::size_t start = fields.starts[field];
    const Json range = Range(text, line, start, std::max(byte, start));
    const std::string typed = text.substr(start, std::max(byte, start) - start);
    Json items = Json::array();
    const auto offer = [&](const std::string& label, const std::string& insert, const std::string& detail, int kind) {
        items.push_back({{"label", label},
                         {"kind", kind},
                         {"detail", detail},
                         {"filterText", label},
                         {"textEdit", {{"range", range}, {"newText", insert}}}});
    };
    constexpr int kKeyword = 14, kValue = 12, kReference = 18, kConstant = 21;
    constexpr std::size_t kMostItems = 200;
    bool more = false;
    if (field == 0) {
        // Keywords, and the window's captions leading to their keyword.
        for (const KindSpec& row : KindCatalogue) {
            const std::string keyword = Cp936ToUtf8(row.keyword), caption = Cp936ToUtf8(row.caption);
            offer(keyword, keyword, caption + " / " + std::string(row.english.name), kKeyword);
            offer(caption, keyword, keyword, kKeyword);
        }
        return {{"isIncomplete", false}, {"items", items}};
    }
    const FieldRule* rule = RuleOf(KindOfLine(text), field);
    if (!rule) return {{"isIncomplete", false}, {"items", items}};
    // Words to choose from, and numbers (a dimension).
    if (rule->choices) {
        for (std::string_view choices = rule->choices; !choices.empty();) {
            const std::size_t end = std::min(choices.find(' '), choices.size());
            const std::string choice(choices.substr(0, end));
            offer(choice, choice, "", kValue);
            choices.remove_prefix(std::min(end + 1, choices.size()));
        }
    }
    if (rule->form == FieldForm::TrueFalse)
        for (const char* word : {"true", "false"}) offer(word, word, "", kValue);
    LinkTable table;
    bool defines = false;
    // Names the workspace defines.
    if (LinkTableOf(rule->link, table, defines) && !defines) {
        const LinkTable defined = table == LinkTable::RenamedBlocks ? LinkTable::BlockIds
                                  : table == LinkTable::RenamedItems ? LinkTable::ItemIds : table;
        // What is typed narrows them; at most a few hundred go to the editor, which asks again as more is typed.
        const bool ids = defined == LinkTable::BlockIds || defined == LinkTable::ItemIds;
        const std::vector<std::string> keys = m_live->DefinedKeys(defined, (ids ? "#" : "$") + ToCp936(typed), kMostItems + 1);
        more = keys.size() > kMostItems;
        for (std::size_t k = 0; k < keys.size() && k < kMostItems; ++k) {
            const std::string name = Cp936ToUtf8(std::string_view(keys[k]).substr(1));
            offer(name, name, m_chinese ? u8"这些文件定义的" : "defined in these files", kReference);
        }
    }
    // Textures the game folder holds, in the mod's zip and the resource packs: their names as a value gives them.
    const GameFiles game = m_workspace ? m_workspace->Game().Files() : GameFiles{};
    const char* textures = rule->asset == FieldAsset::BlockTexture   ? "assets/qova/textures/blocks"
                           : rule->asset == FieldAsset::ItemTexture  ? "assets/qova/textures/items"
                           : rule->asset == FieldAsset::GuiTexture   ? "assets/qova/textures/gui"
                           : rule->asset == FieldAsset::ArmorTexture ? "assets/qova/textures/armor" : nullptr;
    if (textures && game.textures) {
        std::vector<std::string> names;
        for (std::string name : game.textures->NamesIn(textures)) {
            if (name.size() < 5 || AsciiLower(name.substr(name.size() - 4)) != ".png") continue;
            name.resize(name.size() - 4);
            // Worn armour is one name for its _1 and _2 files.
            if (rule->asset == FieldAsset::ArmorTexture && name.size() > 2 && (name.substr(name.size() - 2) == "_1" || name.substr(name.size() - 2) == "_2"))
                name.resize(name.size() - 2);
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        for (const std::string& name : names) offer(name, name, textures, kValue);
    }
    // The game's blocks and items, by what is typed.
    if (rule->game != GameTable::None && !typed.empty())
        for (const GameThing* thing : FindGameThings(typed, 50))
            offer(std::to_string(thing->id), std::to_string(thing->id), std::string(thing->name) + " (" + thing->shown + ")",
                  kConstant);
    return {{"isIncomplete", more || rule->game != GameTable::None}, {"items", items}};
}

LanguageServer::Json LanguageServer::Locations(std::size_t fileIndex, std::size_t line, std::size_t byte, bool definitions,
                                               bool namings) const {
    Json locations = Json::array();
    const File& file = m_open[fileIndex];
    if (line >= file.text.size()) return locations;
    const std::string& text = file.text[line];
    const Fields fields(text);
    const std::size_t field = fields.At(byte);
    const FieldRule* rule = RuleOf(KindOfLine(text), field);
    LinkTable table;
    bool defines = false;
    const std::string value = text.substr(fields.starts[field], fields.ends[field] - fields.starts[field]);
    if (!rule || value.empty() || !LinkTableOf(rule->link, table, defines)) return locations;
    // A rename names an ID that blocks (or items) define.
    LinkTable defined = table;
    if (table == LinkTable::RenamedBlocks) defined = LinkTable::BlockIds;
    if (table == LinkTable::RenamedItems) defined = LinkTable::ItemIds;
    const std::string key = LinkKey(table, ToCp936(value));
    if (definitions) {
        std::vector<::Place> places = m_live->Definitions(defined, LinkKey(defined, ToCp936(value)));
        if (table == LinkTable::RenamedItems) {
            const std::vector<::Place> blocks = m_live->Definitions(LinkTable::BlockIds, LinkKey(LinkTable::BlockIds, ToCp936(value)));
            places.insert(places.end(), blocks.begin(), blocks.end());
        }
        for (const ::Place& place : places)
            locations.push_back(LocationOf(place, FieldOfTable(m_open[place.file].text[place.line - 1], defined, true)));
    }
    if (namings)
        for (const ::Place& place : m_live->Namings(defines ? table : table, key))
            locations.push_back(LocationOf(place, FieldOfTable(m_open[place.file].text[place.line - 1], table, false)));
    return locations;
}

std::optional<LanguageServer::Json> LanguageServer::Rename(std::size_t fileIndex, std::size_t line, std::size_t byte,
                                                           const std::string& name) const {
    const File& file = m_open[fileIndex];
    if (line >= file.text.size() || name.empty() || name.find(',') != std::string::npos) return std::nullopt;
    const std::string& text = file.text[line];
    const Fields fields(text);
    const FieldRule* rule = RuleOf(KindOfLine(text), fields.At(byte));
    LinkTable table;
    bool defines = false;
    if (!rule || !LinkTableOf(rule->link, table, defines) ||
        !(table == LinkTable::ToolMaterials || table == LinkTable::ArmorMaterials || table == LinkTable::Furnaces))
        return std::nullopt;
    const std::size_t field = fields.At(byte);
    const std::string key = LinkKey(table, ToCp936(text.substr(fields.starts[field], fields.ends[field] - fields.starts[field])));
    Json changes = Json::object();
    const auto edit = [&](const ::Place& place, bool definer) {
        const Json location = LocationOf(place, FieldOfTable(m_open[place.file].text[place.line - 1], table, definer));
        changes[location["uri"].get<std::string>()].push_back({{"range", location["range"]}, {"newText", name}});
    };
    for (const ::Place& place : m_live->Definitions(table, key)) edit(place, true);
    for (const ::Place& place : m_live->Namings(table, key)) edit(place, false);
    return Json{{"changes", changes}};
}

LanguageServer::Json LanguageServer::CodeActions(std::size_t fileIndex, const Json& range) const {
    Json actions = Json::array();
    const File& file = m_open[fileIndex];
    const Json start = range.is_object() ? range.value("start", Json::object()) : Json::object();
    const Json end = range.is_object() ? range.value("end", Json::object()) : Json::object();
    const std::size_t first = start.is_object() ? start.value("line", 0u) : 0, last = end.is_object() ? end.value("line", first) : first;
    if (file.misread) {
        const std::string key(EncodingKey(*file.misread));
        actions.push_back({{"title", (m_chinese ? u8"用 " : "Reopen in ") + EncodingName(*file.misread, m_chinese) + (m_chinese ? u8" 重新打开" : "")},
                           {"kind", "quickfix"},
                           {"command", {{"title", "Reopen"}, {"command", "zentavo.reopenWithEncoding"}, {"arguments", {file.uri, key}}}}});
    }
    for (std::size_t line = first; line <= last && line < file.text.size() && line < m_live->Lines(fileIndex); ++line) {
        const std::string& text = file.text[line];
        const Fields fields(text);
        const auto action = [&](const std::string& title, std::size_t from, std::size_t to, const std::string& newText) {
            actions.push_back({{"title", title},
                               {"kind", "quickfix"},
                               {"edit", {{"changes", {{file.uri, {{{"range", Range(text, line, from, to)}, {"newText", newText}}}}}}}}});
        };
        for (const Finding& finding : m_live->FindingsOf(fileIndex, line))
            for (const FindingFix& fix : finding.fixes)
                action(fix.Title(m_chinese), ByteOfColumn(text, fix.column), ByteOfColumn(text, fix.end), fix.replacement);
    }
    return actions;
}
