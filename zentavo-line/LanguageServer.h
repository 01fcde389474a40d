#pragma once

// zentavo-line's language server: the Language Server Protocol 3.17 over
// the workspace of the folder an editor opens. Every .qova file there, open
// or not, is checked as --check checks it, with its findings following each
// keystroke; hover explains a value, completion offers what a field takes,
// and names and IDs lead to their definitions and uses across files.
//
// Three parts: the transport frames messages (LspTransport), a table sends
// each method to its handler, and the features turn the workspace's answers
// (Queries.h) into the protocol's. The documents and their findings are the
// workspace's; the server keeps only what the protocol needs (URIs, what it
// last sent). Bytes in, framed messages out, so that a test drives it as an
// editor does.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileSystem.h"
#include "LspTransport.h"
#include "Queries.h"
#include "Workspace.h"

class LanguageServer {
public:
    LanguageServer(FileSystem& files, bool chinese);
    LanguageServer(const LanguageServer&) = delete;
    LanguageServer& operator=(const LanguageServer&) = delete;

    // Bytes from the client, as they come; the framed messages to send, in order.
    std::vector<std::string> Receive(std::string_view bytes);
    // After "exit": the status to end with (0 after "shutdown", else 1).
    bool Exited() const { return m_exited; }
    int ExitStatus() const { return m_shutDown ? 0 : 1; }

    static constexpr std::size_t kLargestMessage = LspTransport::kLargestMessage;
    // The workspace it serves, for tests and benchmarks to look into.
    const Workspace& Served() const { return m_workspace; }

    using Json = nlohmann::json;
    // A request refused with the protocol's error code, thrown by a handler.
    struct Refusal {
        int code;
        std::string message;
    };

private:
    // A method's handler: a request's result (a notification's is not sent).
    using Handler = Json (LanguageServer::*)(const Json& params);
    struct Method {
        const char* name;
        Handler handler;
        bool beforeInitialize;  // handled before "initialize" too
    };
    static const Method kMethods[];

    void Handle(const Json& message);
    void Reply(const Json& id, Json result);
    void Refuse(const Json& id, int code, const std::string& message);
    void Notify(const std::string& method, Json params);
    void Send(const Json& message);

    // ---- Lifecycle and documents (LanguageServer.cpp) ----
    Json Initialize(const Json& params);
    Json Initialized(const Json& params);
    Json Shutdown(const Json& params);
    Json Exit(const Json& params);
    Json ConfigurationChanged(const Json& params);
    Json Opened(const Json& params);
    Json Changed(const Json& params);
    Json Closed(const Json& params);
    Json Saved(const Json& params);
    Json WatchedFilesChanged(const Json& params);
    void LoadFolder();
    // The folder read again when files came or went on disk, for a client that does not watch them.
    void FollowFolder();
    // The diagnostics of the documents whose findings changed (every: of every document), where they differ
    // from what the client has: sent, or for a client that pulls an open document's, the client told to ask again.
    void PublishDiagnostics(bool every = false);
    // Whether the client asks for this document's diagnostics itself.
    bool Pulled(std::size_t document) const;
    // A document's diagnostics as the client will have them: true when they differ from what it had.
    bool Remember(std::size_t document, std::string diagnostics, bool pushed);
    // A document's diagnostics sent to the client.
    void Push(std::size_t document, const std::string& diagnostics);

    // ---- Features (LanguageServerFeatures.cpp) ----
    Json Hover(const Json& params);
    Json Completion(const Json& params);
    Json Definition(const Json& params);
    Json References(const Json& params);
    Json Rename(const Json& params);
    Json CodeActions(const Json& params);
    Json DocumentDiagnostics(const Json& params);
    // A document's diagnostics: the protocol's array, as JSON text.
    std::string DiagnosticsOf(std::size_t document) const;

    // ---- Places ----
    OpenDocuments& Documents() { return m_workspace.Documents(); }
    const OpenDocuments& Documents() const { return m_workspace.Documents(); }
    DocumentQueries Queries() const { return DocumentQueries(Documents()); }
    // A request's document; refused when the workspace has none of that URI.
    std::size_t DocumentOf(const Json& params) const;
    // A request's document and place in it (a byte of its line); refused when there is no such place.
    std::size_t PlaceOf(const Json& params, TextPlace& place) const;
    // A position in the client's units as a place, and back.
    TextPlace PlaceAt(std::size_t document, const Json& position) const;
    Json Position(std::size_t document, std::size_t line, std::size_t byte) const;
    Json Range(const DocumentSpan& span) const;
    Json Location(const DocumentSpan& span) const;
    std::string UriOf(std::size_t document) const;

    bool m_chinese;
    bool m_utf8Positions = false;  // else UTF-16 code units, the protocol's default
    bool m_plainHover = false;     // the client takes hover as plain text, not markdown
    bool m_clientReopens = false;  // the client runs zentavo.reopenWithEncoding itself
    bool m_clientWatches = false;  // the client watches files for the server (workspace/didChangeWatchedFiles)
    bool m_clientPulls = false;    // the client asks for an open document's diagnostics (textDocument/diagnostic)
    bool m_clientRefreshes = false;  // ... and asks again when told to (workspace/diagnostic/refresh)
    bool m_initialized = false, m_shutDown = false, m_exited = false;
    std::optional<std::string> m_root;
    std::optional<std::string> m_gameFolder;
    Workspace m_workspace;
    LspTransport m_transport;
    // By document: the URI the client names it by, and the diagnostics the client last had of it.
    struct ClientDiagnostics {
        std::string uri;          // empty: the path's own file URI
        std::string diagnostics;  // empty: none yet
        bool pushed = false;      // sent by the server, not pulled by the client
        unsigned long resultId = 0;
    };
    std::vector<ClientDiagnostics> m_said;
    unsigned long m_lastResultId = 0, m_lastRequestId = 0;
    std::vector<std::string> m_out;
};
