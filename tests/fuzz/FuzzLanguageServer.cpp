// The language server fed message bytes: after a real start, whatever comes
// (framed or not, JSON or not, any method and any position), every message it
// sends is framed with its true length and is a JSON object, and it never fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Require.h"

#include "LanguageServer.h"
#include "MemoryFileSystem.h"

namespace {

std::string Framed(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

void RequireFramed(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        const std::size_t body = message.find("\r\n\r\n");
        REQUIRE(body != std::string::npos && message.rfind("Content-Length: ", 0) == 0);
        REQUIRE(std::stoul(message.substr(16, body - 16)) == message.size() - body - 4);
        REQUIRE(nlohmann::json::parse(message.substr(body + 4), nullptr, false).is_object());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFileSystem files;
    files.folders = {"/q"};
    files.byPath["/q/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\nitem,红宝石,600,ruby\n";
    files.byPath["/q/b.qova"] = "tool,Pick,601,pick,pickaxe,RUBY\nfule,1\n";
    LanguageServer server(files, false);
    // Half the inputs (by length) come from a client that pulls an open document's diagnostics.
    const std::string capabilities = size % 2 ? R"({"textDocument":{"diagnostic":{}},"workspace":{"diagnostics":{"refreshSupport":true}}})" : "{}";
    RequireFramed(server.Receive(Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"rootUri":"file:///q","capabilities":)" +
                                        capabilities + "}}")));
    RequireFramed(server.Receive(Framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})")));
    RequireFramed(server.Receive(Framed(
        R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///q/b.qova","text":"tool,Pick,601,pick,pickaxe,RUBY\nfule,1\n"}}})")));
    // The input: first as JSON bodies split at NUL bytes, each framed; then as raw bytes.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= input.size() && !server.Exited();) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        RequireFramed(server.Receive(Framed(std::string(input.substr(start, end - start)))));
        start = end + 1;
    }
    if (!server.Exited()) RequireFramed(server.Receive(input));
    return 0;
}
