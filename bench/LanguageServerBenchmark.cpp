// zentavo-line --lsp at a modpack's size, in-process over files in memory: a
// folder of 10 files and 100,000 lines; initialize, the first diagnostics, a
// file opened and changed whole, a keystroke's diagnostics and a completion;
// then beside them a file of 50,000 findings, a keystroke that changes none and
// a line that moves them all, and the memory over 1,000 keystrokes; each
// printed beside its budget.
//   language_server_benchmark
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LanguageServer.h"
#include "MemoryFileSystem.h"

namespace {

using Json = nlohmann::json;

// Puts the header of the base protocol before a message. The length counts the bytes of the dumped
// body, not its characters, so a Chinese character counts three. As the length marks where a
// message ends, framed messages can be joined end to end and received in one call, as the hover
// below is.
std::string Framed(const Json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The memory the process holds now (resident), in MB; 0 where the system does not say.
double ResidentMegabytes() {
    // The first two fields count pages, the whole size and the resident part. A page is taken as
    // 4096 bytes, so 25,600 resident pages give 100 MB.
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4096 / (1024.0 * 1024.0);
}

// The steady clock never steps back, so a change of the system's time cannot spoil a measurement.
double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    MemoryFileSystem files;
    files.folders = {"/game", "/game/qova"};
    // The number runs on across the files, from 10000 to 109999, so that names and IDs stay unique
    // in the whole folder.
    long number = 10000;
    for (int f = 0; f < 10; ++f) {
        std::string text;
        for (int n = 0; n < 10000; ++n, ++number) {
            switch (number % 4) {
                case 0: text += "tool material,MAT" + std::to_string(number) + ",2,500,7.0,3,10\n"; break;
                // The material is the one on the line before: tool 10001 names MAT10000. Both are
                // in one file, as each file's 10,000 lines are a multiple of four.
                case 1: text += u8"tool,红宝石镐" + std::to_string(number) + "," + std::to_string(number) + ",pick,pickaxe,MAT" +
                                std::to_string(number - 1) + "\n"; break;
                case 2: text += u8"item,红宝石" + std::to_string(number) + "," + std::to_string(number) + ",ruby\n"; break;
                // The ID with its x and the last field are wrong on purpose, so that the checker
                // has something to report.
                default: text += "food,Pie,x" + std::to_string(number) + ",pie,6,0.6,maybe\n"; break;
            }
        }
        files.byPath["/game/qova/part" + std::to_string(f) + ".qova"] = std::move(text);
    }
    LanguageServer server(files, false);
    auto start = std::chrono::steady_clock::now();
    // nlohmann reads a braced list as an object when its every element is a pair starting with a
    // string, and otherwise as an array, so the depth of the braces matters. The message is framed
    // after the clock starts; its making is part of the time here and in the measurements below.
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                           {"params", {{"rootUri", "file:///game/qova"}, {"capabilities", Json::object()}}}}));
    std::printf("initialize answered: %.1f ms (budget 50 ms)\n", Milliseconds(start));
    start = std::chrono::steady_clock::now();
    const auto first = server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}));
    std::printf("the first diagnostics of 10 files and 100,000 lines: %.0f ms (budget 1000 ms; %zu files)\n",
                Milliseconds(start), first.size());
    const std::string uri = "file:///game/qova/part3.qova";
    start = std::chrono::steady_clock::now();
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                           {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", files.byPath["/game/qova/part3.qova"]}}}}}}));
    std::printf("didOpen of a file of 10,000 lines: %.0f ms (budget 200 ms)\n", Milliseconds(start));
    start = std::chrono::steady_clock::now();
    // A change without a range replaces the whole document. The new line goes at the end, so the
    // line numbers used below still hold.
    server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                           {"params", {{"textDocument", {{"uri", uri}, {"version", 1}}},
                                       {"contentChanges", {{{"text", files.byPath["/game/qova/part3.qova"] + "fuel,263,1600\n"}}}}}}}));
    std::printf("a whole-document change of it: %.0f ms (budget 200 ms)\n", Milliseconds(start));
    std::vector<double> keystrokes, completions;
    for (int k = 0; k < 20; ++k) {
        const int line = 5 + k * 40;
        start = std::chrono::steady_clock::now();
        // Start and end are equal, so nothing is replaced: the x goes in after "tool,", before the
        // name.
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                               {"params", {{"textDocument", {{"uri", uri}, {"version", 2 + k}}},
                                           {"contentChanges", {{{"range", {{"start", {{"line", line}, {"character", 5}}},
                                                                           {"end", {{"line", line}, {"character", 5}}}}},
                                                                {"text", "x"}}}}}}}));
        keystrokes.push_back(Milliseconds(start));
        start = std::chrono::steady_clock::now();
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 100 + k}, {"method", "textDocument/completion"},
                               {"params", {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 1}, {"character", 40}}}}}}));
        completions.push_back(Milliseconds(start));
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::sort(completions.begin(), completions.end());
    // Of 20 sorted times, index 10 is the upper of the two middle ones.
    std::printf("a keystroke's didChange to its diagnostics: %.1f ms (median of 20; budget 50 ms)\n", keystrokes[10]);
    std::printf("completion in a material field of 25,000 materials: %.1f ms (median of 20; budget 20 ms)\n", completions[10]);

    // A file of 50,000 findings (a modpack whose IDs another mod defines), beside the folder's files.
    std::string many;
    // Two findings a line, the ID and the last field, make 50,000.
    for (int n = 0; n < 25000; ++n) many += "food,Pie,x" + std::to_string(n) + ",pie,6,0.6,maybe\n";
    // Copied, not moved: the same text is sent again when the file is opened.
    files.byPath["/game/qova/zz-many.qova"] = many;
    LanguageServer busy(files, false);
    busy.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                         {"params", {{"rootUri", "file:///game/qova"}, {"capabilities", Json::object()}}}}));
    busy.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}));
    const std::string manyUri = "file:///game/qova/zz-many.qova";
    busy.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                         {"params", {{"textDocument", {{"uri", manyUri}, {"version", 1}, {"text", many}}}}}}));
    // Frames an edit of one line without sending it. With replaced at 0 the text is inserted;
    // otherwise it takes the place of that many characters.
    const auto change = [&](int version, int line, int character, const std::string& text, int replaced = 0) {
        return Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                       {"params", {{"textDocument", {{"uri", manyUri}, {"version", version}}},
                                   {"contentChanges", {{{"range", {{"start", {{"line", line}, {"character", character}}},
                                                                   {"end", {{"line", line}, {"character", character + replaced}}}}},
                                                        {"text", text}}}}}}});
    };
    const std::string hover = Framed({{"jsonrpc", "2.0"}, {"id", 9}, {"method", "textDocument/hover"},
                                      {"params", {{"textDocument", {{"uri", manyUri}}}, {"position", {{"line", 0}, {"character", 1}}}}}});
    // A line without findings in the middle, a digit of its ID typed over (30000, 30100, 30200 …), until the next answer.
    busy.Receive(change(2, 12500, 0, "item,Good,30000,good\n"));
    std::vector<double> quiet, moved;
    for (int k = 0; k < 10; ++k) {
        start = std::chrono::steady_clock::now();
        // A change is a notification and has no reply of its own. The hover joined to it is a
        // request, so the time runs until that is answered too.
        busy.Receive(change(3 + k, 12500, 12, std::to_string(k), 1) + hover);
        quiet.push_back(Milliseconds(start));
    }
    // A line added at the top: every finding moves.
    for (int k = 0; k < 5; ++k) {
        start = std::chrono::steady_clock::now();
        // Versions must grow with each change: 3 to 12 above, 20 to 24 here and 100 onwards below.
        busy.Receive(change(20 + k, 0, 0, "fuel,263,1600\n"));
        moved.push_back(Milliseconds(start));
    }
    std::sort(quiet.begin(), quiet.end());
    std::sort(moved.begin(), moved.end());
    std::printf("in a file of 50,000 findings, a digit typed over on a line without findings, to the next answer: %.1f ms (median of 10; budget 50 ms)\n",
                quiet[5]);
    std::printf("in a file of 50,000 findings, a line added at the top, to its diagnostics: %.1f ms (median of 5; budget 300 ms)\n",
                moved[2]);
    // Memory over 1,000 keystrokes on a line with findings: it stays flat.
    std::vector<double> resident{ResidentMegabytes()};
    for (int k = 0; k < 1000; ++k) {
        busy.Receive(change(100 + k, 7, 10, std::to_string(k % 10), 1));
        // Taken after keystrokes 250, 500, 750 and 1,000; with the reading before the loop that
        // makes the five values printed.
        if (k % 250 == 249) resident.push_back(ResidentMegabytes());
    }
    std::printf("memory over 1,000 keystrokes, every 250: %.0f, %.0f, %.0f, %.0f, %.0f MB\n", resident[0], resident[1], resident[2],
                resident[3], resident[4]);
    // The budgets are only printed beside the times; going over one does not change the exit
    // status.
    return 0;
}
