// --lsp: the language server on standard input and output, each message
// written as soon as it is made. It ends at "exit", or when its input ends.
#include "LanguageServer.h"
#include "Modes.h"

void RunLanguageServer(ToolCore& tool) {
    const LineToolEdges& edges = tool.edges;
    if (!edges.readSome || !edges.writeNow) {
        tool.result.status = 2;
        return;
    }
    LanguageServer server(*edges.files, edges.chinese);
    std::string bytes;
    while (!server.Exited()) {
        bytes.clear();
        if (!edges.readSome(bytes)) break;  // the client closed its side: the server ends with it
        for (const std::string& message : server.Receive(bytes))
            if (!edges.writeNow(message)) {
                tool.result.status = 2;
                return;
            }
    }
    tool.result.status = server.ExitStatus();
}
