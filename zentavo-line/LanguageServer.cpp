#include "LanguageServer.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "OpenDocuments.h"
#include "TextPositions.h"

namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700, kInvalidRequest = -32600, kMethodNotFound = -32601, kInvalidParams = -32602,
              kInternalError = -32603, kServerNotInitialized = -32002, kRequestFailed = -32803;

// A file URI as a path: percent escapes, and a drive letter without the slash before it.
std::string PathOf(const std::string& uri) {
    std::string path = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
    std::string decoded;
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : -1;
    };
    for (std::size_t at = 0; at < path.size(); ++at) {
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

// A path as a file URI.
std::string FileUri(std::string path) {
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

// A string member of an object, if it has one.
std::optional<std::string> StringIn(const nlohmann::json& object, const char* name) {
    if (!object.is_object() || !object.contains(name) || !object[name].is_string()) return std::nullopt;
    return object[name].get<std::string>();
}

}  // namespace

// Each method and its handler. Notifications not here are passed over; requests not here are refused.
const LanguageServer::Method LanguageServer::kMethods[] = {
    {"initialize", &LanguageServer::Initialize, true},
    {"exit", &LanguageServer::Exit, true},
    {"initialized", &LanguageServer::Initialized, false},
    {"shutdown", &LanguageServer::Shutdown, false},
    {"workspace/didChangeConfiguration", &LanguageServer::ConfigurationChanged, false},
    {"textDocument/didOpen", &LanguageServer::Opened, false},
    {"textDocument/didChange", &LanguageServer::Changed, false},
    {"textDocument/didClose", &LanguageServer::Closed, false},
    {"textDocument/didSave", &LanguageServer::Saved, false},
    {"workspace/didChangeWatchedFiles", &LanguageServer::WatchedFilesChanged, false},
    {"textDocument/hover", &LanguageServer::Hover, false},
    {"textDocument/completion", &LanguageServer::Completion, false},
    {"textDocument/definition", &LanguageServer::Definition, false},
    {"textDocument/references", &LanguageServer::References, false},
    {"textDocument/rename", &LanguageServer::Rename, false},
    {"textDocument/codeAction", &LanguageServer::CodeActions, false},
    {"textDocument/diagnostic", &LanguageServer::DocumentDiagnostics, false},
};

LanguageServer::LanguageServer(FileSystem& files, bool chinese) : m_chinese(chinese), m_workspace(files) {}

// ---- Messages in and out ----

std::vector<std::string> LanguageServer::Receive(std::string_view bytes) {
    m_out.clear();
    for (const LspTransport::Received& received : m_transport.Receive(bytes)) {
        if (m_exited) break;
        if (!received.fault.empty()) {
            Refuse(nullptr, kInvalidRequest, received.fault);
            continue;
        }
        const Json message = Json::parse(received.body, nullptr, false);
        if (message.is_discarded() || !message.is_object()) Refuse(nullptr, kParseError, "a message that is no JSON object");
        else Handle(message);
    }
    return std::move(m_out);
}

void LanguageServer::Send(const Json& message) {
    m_out.push_back(LspTransport::Frame(message.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void LanguageServer::Reply(const Json& id, Json result) { Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}); }

void LanguageServer::Refuse(const Json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LanguageServer::Notify(const std::string& method, Json params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

// Runs for every whole message: finds its method's handler, and answers a request with its result or error.
void LanguageServer::Handle(const Json& message) {
    const bool request = message.contains("id");
    const Json id = request ? message["id"] : Json();
    const std::optional<std::string> method = StringIn(message, "method");
    if (!method) {
        if (request && !message.contains("result") && !message.contains("error"))
            Refuse(id, kInvalidRequest, "a request without a method");
        return;  // a reply to a request of ours, which makes none
    }
    const auto found = std::find_if(std::begin(kMethods), std::end(kMethods), [&](const Method& m) { return *method == m.name; });
    if (found == std::end(kMethods)) {
        // A "$/" notification may be passed over; a request never is.
        if (request) Refuse(id, kMethodNotFound, "no such method: " + *method);
        return;
    }
    if (!m_initialized && !found->beforeInitialize) {
        if (request) Refuse(id, kServerNotInitialized, "not initialized");
        return;
    }
    // Once shut down, only exit; initialize comes once.
    if (request && ((m_shutDown && *method != "exit") || (m_initialized && *method == "initialize"))) {
        Refuse(id, kInvalidRequest, m_shutDown ? "the server is shut down" : "the server is initialized already");
        return;
    }
    const Json params = message.value("params", Json::object());
    try {
        Json result = (this->*found->handler)(params);
        if (request) Reply(id, std::move(result));
    } catch (const Refusal& refusal) {
        if (request) Refuse(id, refusal.code, refusal.message);
    } catch (const Json::exception& wrong) {
        // Parameters of another shape than the method's.
        if (request) Refuse(id, kInvalidParams, wrong.what());
    } catch (const std::exception& failed) {
        if (request) Refuse(id, kInternalError, failed.what());
    }
}

// ---- Lifecycle ----

// Runs at the client's first message: what it can take, where its folder is, and what the server offers.
LanguageServer::Json LanguageServer::Initialize(const Json& params) {
    m_initialized = true;
    // Messages in the client's language where it names one; else the server's own.
    if (const auto locale = StringIn(params, "locale")) m_chinese = locale->rfind("zh", 0) == 0;
    // Positions in UTF-8 where the client offers them; else UTF-16, the protocol's default.
    const Json general = params.value("capabilities", Json::object()).value("general", Json::object());
    if (general.is_object() && general.contains("positionEncodings") && general["positionEncodings"].is_array())
        for (const Json& encoding : general["positionEncodings"])
            if (encoding == "utf-8") m_utf8Positions = true;
    // Hover in the first format the client takes of those it lists.
    const Json hover = params.value("capabilities", Json::object()).value("textDocument", Json::object()).value("hover", Json::object());
    if (hover.is_object() && hover.contains("contentFormat") && hover["contentFormat"].is_array())
        for (const Json& format : hover["contentFormat"])
            if (format == "markdown" || format == "plaintext") {
                m_plainHover = format == "plaintext";
                break;
            }
    // Files watched for the server, where the client watches them for it.
    const Json watched = params.value("capabilities", Json::object()).value("workspace", Json::object()).value("didChangeWatchedFiles", Json::object());
    m_clientWatches = watched.is_object() && watched.value("dynamicRegistration", false) == true;
    // Diagnostics pulled for open documents where the client pulls them (pushed for the rest).
    const Json pulls = params.value("capabilities", Json::object()).value("textDocument", Json::object()).value("diagnostic", Json());
    m_clientPulls = pulls.is_object();
    const Json refresh = params.value("capabilities", Json::object()).value("workspace", Json::object()).value("diagnostics", Json::object());
    m_clientRefreshes = refresh.is_object() && refresh.value("refreshSupport", false) == true;
    if (const auto uri = StringIn(params, "rootUri")) m_root = PathOf(*uri);
    else if (const auto path = StringIn(params, "rootPath")) m_root = *path;
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array() && !params["workspaceFolders"].empty())
        if (const auto uri = StringIn(params["workspaceFolders"][0], "uri")) m_root = PathOf(*uri);
    // The game folder, when the editor names it: {"gameFolder": …}, {"zentavo": {"gameFolder": …}} or {"zentavo.gameFolder": …}.
    const Json options = params.value("initializationOptions", Json::object());
    if (options.is_object()) {
        for (const Json* holder : {&options, options.contains("zentavo") ? &options["zentavo"] : nullptr})
            if (holder)
                if (const auto folder = StringIn(*holder, "gameFolder")) m_gameFolder = *folder;
        if (const auto folder = StringIn(options, "zentavo.gameFolder")) m_gameFolder = *folder;
        // A client that reopens a file in another encoding itself says so ({"zentavo": {"reopensWithEncoding": true}}).
        const Json zentavo = options.value("zentavo", Json::object());
        m_clientReopens = zentavo.is_object() && zentavo.value("reopensWithEncoding", false) == true;
    }
    Json capabilities = {{"positionEncoding", m_utf8Positions ? "utf-8" : "utf-16"},
                         {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
                         {"hoverProvider", true},
                         {"completionProvider", {{"triggerCharacters", {","}}}},
                         {"definitionProvider", true},
                         {"referencesProvider", true},
                         {"renameProvider", true},
                         {"codeActionProvider", true}};
    // A file's findings follow edits in other files; files not open are pushed, so no workspace pull.
    if (m_clientPulls)
        capabilities["diagnosticProvider"] = {{"identifier", "zentavo"}, {"interFileDependencies", true}, {"workspaceDiagnostics", false}};
    return {{"capabilities", capabilities}, {"serverInfo", {{"name", "zentavo-line"}, {"version", ZENTAVO_VERSION}}}};
}

// Runs once the client has taken the answer to initialize: the folder is read and checked.
LanguageServer::Json LanguageServer::Initialized(const Json&) {
    LoadFolder();
    // What the workspace reads from disk: the definition files, and what of the game folder lines name.
    if (m_clientWatches) {
        Json watchers = Json::array();
        for (const char* glob : {"**/*.qova", "**/*.qova.txt", "**/options.txt", "**/mods/*.{zip,jar}", "**/resourcepacks/**",
                                 "**/assets/records/**", "**/versions/**/*.{jar,json}"})
            watchers.push_back({{"globPattern", glob}});
        Send({{"jsonrpc", "2.0"},
              {"id", "zentavo-watch"},
              {"method", "client/registerCapability"},
              {"params", {{"registrations", {{{"id", "zentavo-files"}, {"method", "workspace/didChangeWatchedFiles"},
                                               {"registerOptions", {{"watchers", watchers}}}}}}}}});
    }
    return nullptr;
}

// Runs when the client is about to end the server.
LanguageServer::Json LanguageServer::Shutdown(const Json&) {
    m_shutDown = true;
    return nullptr;
}

// Runs at the client's last message.
LanguageServer::Json LanguageServer::Exit(const Json&) {
    m_exited = true;
    return nullptr;
}

// Runs when the editor's settings change: a game folder named anew is read.
LanguageServer::Json LanguageServer::ConfigurationChanged(const Json& params) {
    const Json settings = params.value("settings", Json::object());
    const Json zentavo = settings.is_object() ? settings.value("zentavo", Json::object()) : Json::object();
    if (const auto folder = StringIn(zentavo, "gameFolder")) {
        m_gameFolder = *folder;
        LoadFolder();
    }
    return nullptr;
}

// Runs when files the client watches change on disk: a definition file changed is read again; one made or
// deleted, or a file of the game folder, reads the folder again.
LanguageServer::Json LanguageServer::WatchedFilesChanged(const Json& params) {
    bool folder = false;
    std::vector<std::size_t> reread;
    for (const Json& change : params.value("changes", Json::array())) {
        const std::optional<std::string> uri = StringIn(change, "uri");
        if (!uri) continue;
        const std::optional<std::size_t> document = Documents().Find(PathOf(*uri));
        constexpr int kChanged = 2;
        if (document && change.value("type", 0) == kChanged) reread.push_back(*document);
        else folder = true;
    }
    if (folder) {
        LoadFolder();
        return nullptr;
    }
    for (const std::size_t document : reread)
        if (!Documents().At(document).open) Documents().Close(document);
    PublishDiagnostics();
    return nullptr;
}

// Runs when the editor saves a document: without a client that watches files, a look at the folder.
LanguageServer::Json LanguageServer::Saved(const Json& params) {
    // A file misread and saved may be read right now: what the editor wrote is what its bytes are.
    if (const std::optional<std::string> uri = StringIn(params.value("textDocument", Json::object()), "uri"))
        if (const std::optional<std::size_t> document = Documents().Find(PathOf(*uri))) Documents().Saved(*document);
    FollowFolder();
    PublishDiagnostics();
    return nullptr;
}

void LanguageServer::FollowFolder() {
    if (!m_clientWatches && Documents().FolderChanged()) LoadFolder();
}

void LanguageServer::LoadFolder() {
    // The documents keep the URIs the client named them by, and what the client has of them: only what changed
    // goes out again; a file new to the workspace goes out even with no findings.
    std::map<std::string, ClientDiagnostics> known;
    for (std::size_t k = 0; k < m_said.size() && k < Documents().Count(); ++k) known[Documents().At(k).path] = m_said[k];
    Documents().OpenFolder(m_root, m_gameFolder, m_chinese);
    m_said.assign(Documents().Count(), {});
    for (std::size_t k = 0; k < Documents().Count(); ++k)
        if (const auto found = known.find(Documents().At(k).path); found != known.end()) {
            m_said[k] = found->second;
            known.erase(found);
        }
    // A file gone from the workspace: its findings go too.
    for (const auto& [path, was] : known)
        if (was.pushed && was.diagnostics != "[]")
            Notify("textDocument/publishDiagnostics", {{"uri", was.uri.empty() ? FileUri(path) : was.uri}, {"diagnostics", Json::array()}});
    PublishDiagnostics(true);
}

// ---- Documents ----

std::size_t LanguageServer::DocumentOf(const Json& params) const {
    const std::optional<std::string> uri = StringIn(params.value("textDocument", Json::object()), "uri");
    if (uri) {
        if (const std::optional<std::size_t> found = Documents().Find(PathOf(*uri))) return *found;
        for (std::size_t k = 0; k < m_said.size(); ++k)
            if (m_said[k].uri == *uri) return k;
    }
    throw Refusal{kRequestFailed, "no such file in the workspace"};
}

// Runs when the editor opens a document: its text, not the disk's, counts from now on.
LanguageServer::Json LanguageServer::Opened(const Json& params) {
    const Json document = params.value("textDocument", Json::object());
    const std::optional<std::string> uri = StringIn(document, "uri"), text = StringIn(document, "text");
    if (!uri || !text) return nullptr;
    if (!Documents().Started()) LoadFolder();
    else FollowFolder();
    const std::size_t opened = Documents().Open(PathOf(*uri), *text);
    m_said.resize(Documents().Count());
    m_said[opened].uri = *uri;
    // A client that reopens a file in its encoding itself is asked to at once: the player sees no garbled text to fix.
    if (const std::optional<Encoding> misread = Documents().At(opened).misread; misread && m_clientReopens)
        Notify("zentavo/reopenWithEncoding", {{"uri", *uri}, {"encoding", std::string(EncodingKey(*misread))}});
    if (Pulled(opened)) {
        // The client asks for them now: what was pushed before goes, lest it show twice.
        if (m_said[opened].pushed && m_said[opened].diagnostics != "[]") Push(opened, "[]");
        m_said[opened].pushed = false;
    } else {
        m_said[opened].diagnostics.clear();  // said again on opening, changed or not: a client may have dropped them
    }
    PublishDiagnostics();
    return nullptr;
}

// Runs at each edit in the editor: the changes, in order, each a range replaced or the whole text.
LanguageServer::Json LanguageServer::Changed(const Json& params) {
    const std::size_t document = DocumentOf(params);
    if (!params.contains("contentChanges") || !params["contentChanges"].is_array()) return nullptr;
    for (const Json& change : params["contentChanges"]) {
        const std::optional<std::string> text = StringIn(change, "text");
        if (!text) continue;
        if (!change.contains("range")) {
            Documents().ReplaceAll(document, *text);
            continue;
        }
        const Json& range = change["range"];
        Documents().Edit(document, PlaceAt(document, range.value("start", Json::object())),
                         PlaceAt(document, range.value("end", Json::object())), *text);
    }
    PublishDiagnostics();
    return nullptr;
}

// Runs when the editor closes a document: what is on disk counts again.
LanguageServer::Json LanguageServer::Closed(const Json& params) {
    const std::size_t document = DocumentOf(params);
    Documents().Close(document);
    // Said again (pushed now, if pulled before): a file forgotten has none.
    if (document < m_said.size()) m_said[document].diagnostics.clear();
    FollowFolder();
    PublishDiagnostics();
    return nullptr;
}

// ---- Places ----

TextPlace LanguageServer::PlaceAt(std::size_t document, const Json& position) const {
    const std::size_t line = position.is_object() ? position.value("line", std::size_t{0}) : 0;
    const std::size_t units = position.is_object() ? position.value("character", std::size_t{0}) : 0;
    return {line, ByteAt(Documents().Line(document, line), units, m_utf8Positions ? PositionUnit::Utf8Bytes : PositionUnit::Utf16Units)};
}

std::size_t LanguageServer::PlaceOf(const Json& params, TextPlace& place) const {
    const std::size_t document = DocumentOf(params);
    const Json position = params.value("position", Json::object());
    if (!position.is_object() || !position.contains("line") || !position["line"].is_number_unsigned() ||
        position["line"].get<std::size_t>() >= std::max<std::size_t>(Documents().At(document).lines.size(), 1))
        throw Refusal{kInvalidParams, "no such position"};
    place = PlaceAt(document, position);
    return document;
}

LanguageServer::Json LanguageServer::Position(std::size_t document, std::size_t line, std::size_t byte) const {
    const PositionUnit unit = m_utf8Positions ? PositionUnit::Utf8Bytes : PositionUnit::Utf16Units;
    return {{"line", line}, {"character", PositionOf(Documents().Line(document, line), byte, unit)}};
}

LanguageServer::Json LanguageServer::Range(const DocumentSpan& span) const {
    return {{"start", Position(span.document, span.line, span.from)}, {"end", Position(span.document, span.line, span.to)}};
}

std::string LanguageServer::UriOf(std::size_t document) const {
    return document < m_said.size() && !m_said[document].uri.empty() ? m_said[document].uri : FileUri(Documents().At(document).path);
}

LanguageServer::Json LanguageServer::Location(const DocumentSpan& span) const {
    return {{"uri", UriOf(span.document)}, {"range", Range(span)}};
}

// ---- Diagnostics ----

void LanguageServer::PublishDiagnostics(bool every) {
    std::vector<bool> pending(Documents().Count(), every);
    for (const std::size_t document : Documents().TakeTouched())
        if (document < pending.size()) pending[document] = true;
    m_said.resize(Documents().Count());
    bool askAgain = false;
    for (std::size_t k = 0; k < Documents().Count(); ++k) {
        // Only the documents whose findings changed.
        if (!pending[k] && !m_said[k].diagnostics.empty()) continue;
        const bool pulled = Pulled(k);
        if (pulled && m_said[k].diagnostics.empty()) continue;  // not asked for yet: nothing to say again
        if (!Remember(k, DiagnosticsOf(k), !pulled)) continue;
        if (pulled) askAgain = true;
        else Push(k, m_said[k].diagnostics);
    }
    if (askAgain && m_clientRefreshes)
        Send({{"jsonrpc", "2.0"}, {"id", "zentavo-refresh-" + std::to_string(++m_lastRequestId)}, {"method", "workspace/diagnostic/refresh"}});
}

void LanguageServer::Push(std::size_t document, const std::string& diagnostics) {
    const std::string uri = Json(UriOf(document)).dump(-1, ' ', false, Json::error_handler_t::replace);
    m_out.push_back(LspTransport::Frame(
        {R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)", uri, R"(,"diagnostics":)", diagnostics, "}}"}));
}

bool LanguageServer::Pulled(std::size_t document) const { return m_clientPulls && Documents().At(document).open; }

bool LanguageServer::Remember(std::size_t document, std::string diagnostics, bool pushed) {
    m_said.resize(Documents().Count());
    ClientDiagnostics& said = m_said[document];
    const bool changed = diagnostics != said.diagnostics || pushed != said.pushed;
    if (changed) {
        said.diagnostics = std::move(diagnostics);
        said.pushed = pushed;
        said.resultId = ++m_lastResultId;
    }
    return changed;
}

// Runs when a client that pulls diagnostics asks for an open document's: "unchanged" when the client has them.
LanguageServer::Json LanguageServer::DocumentDiagnostics(const Json& params) {
    const std::size_t document = DocumentOf(params);
    Remember(document, DiagnosticsOf(document), false);
    const std::string resultId = std::to_string(m_said[document].resultId);
    if (const auto previous = StringIn(params, "previousResultId"); previous && *previous == resultId)
        return {{"kind", "unchanged"}, {"resultId", resultId}};
    return {{"kind", "full"}, {"resultId", resultId}, {"items", Json::parse(m_said[document].diagnostics)}};
}
