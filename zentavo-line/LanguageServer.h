#pragma once

// zentavo-line's language server: the Language Server Protocol 3.17 over
// the workspace of the folder an editor opens. Every .qova file there, open
// or not, is checked as --check checks it, with its findings following each
// keystroke; hover explains a value, completion offers what a field takes,
// and names and IDs lead to their definitions and uses across files. Bytes
// in (the client's messages, framed), messages out (framed), so that a test
// drives it as an editor does.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileSystem.h"
#include "LiveFindings.h"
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

    // Messages over this size are refused with the protocol's error, and their bodies passed over.
    static constexpr std::size_t kLargestMessage = std::size_t{64} << 20;

private:
    using Json = nlohmann::json;
    struct File {
        std::string path, uri;
        Encoding disk = Encoding::Utf8;  // what the file's bytes are in: what an open file would be saved in
        LiveFindings::FileForm form;
        std::vector<std::string> text;   // its lines as the editor has them (UTF-8), or as read
        bool open = false;
        std::string published;           // the diagnostics last sent; empty: none yet
        std::optional<Encoding> misread;  // open in the editor as another encoding than its bytes are in
    };

    void Handle(const Json& message);
    void Reply(const Json& id, Json result);
    void Refuse(const Json& id, int code, const std::string& message);
    void Notify(const std::string& method, Json params);
    void Send(const Json& message);

    Json Initialize(const Json& params);
    void LoadFolder();
    void Opened(const Json& params);
    void Changed(const Json& params);
    void Closed(const Json& params);
    void PublishDiagnostics();
    Json DiagnosticsOf(std::size_t file) const;

    std::optional<Json> Hover(std::size_t file, std::size_t line, std::size_t byte) const;
    Json Completion(std::size_t file, std::size_t line, std::size_t byte) const;
    Json Locations(std::size_t file, std::size_t line, std::size_t byte, bool definitions, bool namings) const;
    std::optional<Json> Rename(std::size_t file, std::size_t line, std::size_t byte, const std::string& name) const;
    Json CodeActions(std::size_t file, const Json& range) const;

    // A request's file and position (as a byte in its line); false after refusing the request.
    bool Place(const Json& id, const Json& params, std::size_t& file, std::size_t& line, std::size_t& byte);
    // A file of the workspace by its URI; kNoFile for none.
    static constexpr std::size_t kNoFile = static_cast<std::size_t>(-1);
    std::size_t FileOf(const std::string& uri) const;
    // A line's bytes as the checker reads them, from its text.
    std::string CheckedBytes(const File& file, const std::string& text) const;
    // A position in the client's units, and back.
    std::size_t ByteAt(const std::string& text, std::size_t units) const;
    std::size_t UnitsTo(const std::string& text, std::size_t byte) const;
    Json Range(const std::string& text, std::size_t line, std::size_t from, std::size_t to) const;
    Json LocationOf(const ::Place& place, std::size_t field) const;

    FileSystem& m_files;
    bool m_chinese;
    bool m_utf8Positions = false;  // else UTF-16 code units, the protocol's default
    bool m_initialized = false, m_shutDown = false, m_exited = false;
    std::string m_root;
    std::optional<std::string> m_gameFolder;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<LiveFindings> m_live;
    std::vector<File> m_open;  // the files of the live findings, in their order
    std::string m_input;       // bytes received and not yet a whole message
    std::size_t m_skipping = 0;  // body bytes of a refused message still to pass over
    std::vector<std::string> m_out;
};
