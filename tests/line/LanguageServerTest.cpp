#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LanguageServer.h"
#include "MemoryFileSystem.h"
#include "support/TestZip.h"

namespace {

// Plain literals are code page 936 here; u8 literals stay UTF-8, as the protocol's text is.
using Json = nlohmann::json;

std::string Framed(const Json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A server over a folder of three files in memory, and an editor's side of the talk.
class Editor {
public:
    explicit Editor(bool utf8Positions = false, bool gameFolder = false, const Json& options = Json::object(),
                    Json capabilities = Json::object(), const std::string& locale = "")
        : m_server(m_files, false) {
        m_files.folders = {"/game", "/game/qova"};
        m_files.shuffleSeed = 5;  // folders listed out of name order, as a disk lists them
        if (gameFolder) {
            // The game's Chinese names: its asset index names the lang file, kept by its hash.
            m_files.byPath["/game/assets/indexes/1.7.10.json"] = R"({"objects": {"minecraft/lang/zh_CN.lang": {"hash": "c0a1"}}})";
            m_files.byPath["/game/assets/objects/c0/c0a1"] = u8"item.coal.name=煤炭\n";
            m_files.folders.insert("/game/mods");
            m_files.byPath["/game/mods/QOVA v1.zip"] =
                TestZip({"assets/qova/textures/items/ruby.png", "assets/qova/textures/items/gem.png",
                         "assets/qova/textures/armor/hanfu_1.png", "assets/qova/textures/armor/hanfu_2.png"});
        }
        m_files.byPath["/game/qova/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n";  // GBK
        m_files.byPath["/game/qova/b.qova"] = u8"tool,红宝石镐,601,pick,pickaxe,RUBY\ntool,𝄞 Jade,602,jade,pickaxe,JADE\nfule,1\n普通燃料,263,1600\n";
        m_files.byPath["/game/qova/c.qova"] = "item,Other,600,other\nfurnace,F,603,10.0,true,true,a,b,c,d\nfurnace fuel,F,263,1600\n";
        if (utf8Positions) capabilities["general"]["positionEncodings"] = {"utf-8", "utf-16"};
        Json params = {{"rootUri", "file:///game/qova"}, {"capabilities", capabilities}, {"initializationOptions", options}};
        if (!locale.empty()) params["locale"] = locale;
        initialized = Request("initialize", params);
        Notify("initialized", Json::object());
    }

    // Every message the server sent for what was sent, parsed.
    std::vector<Json> Send(const std::string& bytes) {
        std::vector<Json> got;
        for (const std::string& framed : m_server.Receive(bytes)) {
            const std::size_t body = framed.find("\r\n\r\n");
            EXPECT_EQ(framed.substr(0, 16), "Content-Length: ");
            EXPECT_EQ(std::stoul(framed.substr(16, body - 16)), framed.size() - body - 4);
            got.push_back(Json::parse(framed.substr(body + 4)));
            if (got.back().value("method", "") == "textDocument/publishDiagnostics")
                diagnostics[got.back()["params"]["uri"]] = got.back()["params"]["diagnostics"];
        }
        return got;
    }
    Json Request(const std::string& method, const Json& params) {
        const int id = ++m_id;
        for (const Json& message : Send(Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}})))
            if (message.contains("id") && message["id"] == id) return message;
        return Json();
    }
    std::vector<Json> Notify(const std::string& method, const Json& params) {
        return Send(Framed({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}));
    }
    static Json At(const std::string& file, int line, int character) {
        return {{"textDocument", {{"uri", "file:///game/qova/" + file}}}, {"position", {{"line", line}, {"character", character}}}};
    }

    MemoryFileSystem m_files;
    LanguageServer m_server;
    Json initialized;
    std::map<std::string, Json> diagnostics;

private:
    int m_id = 0;
};

std::vector<std::string> Messages(const Json& diagnostics) {
    std::vector<std::string> out;
    for (const Json& d : diagnostics)
        out.push_back(std::to_string(d["range"]["start"]["line"].get<int>()) + ":" +
                      std::to_string(d["range"]["start"]["character"].get<int>()) + "-" +
                      std::to_string(d["range"]["end"]["character"].get<int>()) + " " +
                      std::to_string(d["severity"].get<int>()) + " " + d["message"].get<std::string>());
    return out;
}

TEST(LanguageServer, EveryFilesFindingsAsCheckGivesThemAndFollowingEachKeystroke) {
    Editor editor;
    EXPECT_EQ(editor.initialized["result"]["capabilities"]["positionEncoding"], "utf-16");
    ASSERT_EQ(editor.diagnostics.size(), 3u);  // every file, open or not
    EXPECT_EQ(Messages(editor.diagnostics["file:///game/qova/a.qova"]), std::vector<std::string>{});
    // The treble clef is two UTF-16 units: the material's range starts after it. b.qova is the one UTF-8 file
    // with Chinese text among GBK ones, said where its text starts; GBK has no treble clef, so the others are to
    // be saved as UTF-8.
    const std::string mixed = "0:5-9 2 files with Chinese text in two encodings, but the game reads every definition file in "
                              "one, and garbles the other's from here: b.qova in UTF-8, the other 1 file in code "
                              "page 936 (GBK); b.qova holds characters GBK cannot, so save the other 1 file in UTF-8";
    EXPECT_EQ(Messages(editor.diagnostics["file:///game/qova/b.qova"]),
              (std::vector<std::string>{mixed, u8"1:30-34 2 Tool material \"JADE\": no tool material line defines it",
                                        "2:0-4 1 unknown keyword \"fule\": did you mean fuel?",
                                        u8"3:0-4 1 unknown keyword \"普通燃料\": write fuel"}));
    // Each names its rule as its code.
    EXPECT_EQ(editor.diagnostics["file:///game/qova/b.qova"][0]["code"], "mixed-encodings");
    EXPECT_EQ(editor.diagnostics["file:///game/qova/b.qova"][1]["code"], "no-tool-material");
    // Files are named as the editor shows them, within the folder.
    EXPECT_EQ(Messages(editor.diagnostics["file:///game/qova/c.qova"]),
              (std::vector<std::string>{u8"0:11-14 1 Item ID \"600\" is defined a second time; first at a.qova:2"}));
    // Typing in b.qova: JADE becomes RUBY, in two keystrokes; only b.qova's findings are sent again.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/b.qova"}, {"version", 1},
                                                              {"text", editor.m_files.byPath["/game/qova/b.qova"]}}}});
    editor.diagnostics.clear();
    editor.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", "file:///game/qova/b.qova"}, {"version", 2}}},
                   {"contentChanges", {{{"range", {{"start", {{"line", 1}, {"character", 30}}}, {"end", {{"line", 1}, {"character", 34}}}}},
                                        {"text", "RUBY"}}}}});
    ASSERT_EQ(editor.diagnostics.size(), 1u);
    EXPECT_EQ(Messages(editor.diagnostics["file:///game/qova/b.qova"]),
              (std::vector<std::string>{mixed, "2:0-4 1 unknown keyword \"fule\": did you mean fuel?",
                                        u8"3:0-4 1 unknown keyword \"普通燃料\": write fuel"}));
    // A material renamed in a.qova (not open): the tools that name it are findings again, in b.qova.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/a.qova"}, {"version", 1},
                                                              {"text", u8"tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n"}}}});
    editor.diagnostics.clear();
    editor.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", "file:///game/qova/a.qova"}, {"version", 2}}},
                   {"contentChanges", {{{"range", {{"start", {{"line", 0}, {"character", 14}}}, {"end", {{"line", 0}, {"character", 18}}}}},
                                        {"text", "GEM"}}}}});
    EXPECT_EQ(editor.diagnostics["file:///game/qova/b.qova"].size(), 5u);
    EXPECT_EQ(editor.diagnostics.count("file:///game/qova/c.qova"), 0u);
}

// A text that ends in a line end has an empty last line, as the editor shows it: a line typed there, or below
// it, is the editor's line, with its findings on it, and the text is the editor's after every keystroke.
TEST(LanguageServer, ALineTypedAtTheEndOfAFileIsTheEditorsLine) {
    for (const std::string end : {"\n", "\r\n"}) {
        Editor editor;
        const std::string uri = "file:///game/qova/c.qova";
        editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1},
                                                                  {"text", "item,Other,650,other" + end}}}});
        EXPECT_EQ(Messages(editor.diagnostics[uri]), std::vector<std::string>{});
        // Typed on the empty last line: "fule,1", one keystroke at a time, then a line end and one more line.
        int version = 1;
        const auto type = [&](int line, int character, const std::string& text) {
            editor.Notify("textDocument/didChange",
                          {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                           {"contentChanges", {{{"range", {{"start", {{"line", line}, {"character", character}}},
                                                           {"end", {{"line", line}, {"character", character}}}}},
                                                {"text", text}}}}});
        };
        const std::string typed = "fule,1";
        for (std::size_t k = 0; k < typed.size(); ++k) type(1, static_cast<int>(k), typed.substr(k, 1));
        EXPECT_EQ(Messages(editor.diagnostics[uri]),
                  std::vector<std::string>{"1:0-4 1 unknown keyword \"fule\": did you mean fuel?"}) << end.size();
        type(1, 6, end);
        type(2, 0, "fuel,x,1600");
        EXPECT_EQ(Messages(editor.diagnostics[uri]),
                  (std::vector<std::string>{"1:0-4 1 unknown keyword \"fule\": did you mean fuel?",
                                            "2:5-6 1 Item/block ID \"x\": expected a whole number, such as 280"}))
            << end.size();
    }
}

// The folder an editor opens may be the game folder, its qova/ folder, or none: the findings are the same,
// and a file opened is said at once, changed or not.
TEST(LanguageServer, TheRootIsTheGameFolderItsQovaFolderOrNone) {
    const auto diagnosticsOfB = [](const Json& initialize) {
        MemoryFileSystem files;
        files.folders = {"/game", "/game/qova"};
        files.byPath["/game/options.txt"] = "";
        files.byPath["/game/qova/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\n";
        files.byPath["/game/qova/b.qova"] = "tool,Pick,601,pick,pickaxe,RUBY\ntool,Jade,602,jade,pickaxe,JADE\nfule,1\n";
        LanguageServer server(files, false);
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", initialize}}));
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}));
        Json found;
        for (const std::string& framed : server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                                                                {"params", {{"textDocument", {{"uri", "file:///game/qova/b.qova"},
                                                                                              {"version", 1},
                                                                                              {"text", files.byPath["/game/qova/b.qova"]}}}}}}))) {
            const Json message = Json::parse(framed.substr(framed.find("\r\n\r\n") + 4));
            if (message["params"]["uri"] == "file:///game/qova/b.qova") found = message["params"]["diagnostics"];
        }
        return Messages(found);
    };
    const std::vector<std::string> expected{"1:27-31 2 Tool material \"JADE\": no tool material line defines it",
                                            "2:0-4 1 unknown keyword \"fule\": did you mean fuel?"};
    EXPECT_EQ(diagnosticsOfB({{"rootUri", "file:///game/qova"}}), expected);
    EXPECT_EQ(diagnosticsOfB({{"rootUri", "file:///game"}}), expected);
    EXPECT_EQ(diagnosticsOfB({{"rootUri", nullptr}}), expected);
}

// Files changed, made and deleted on disk are followed: told by a client that watches files for the server,
// or found on the next open, save or close where it does not.
TEST(LanguageServer, FilesChangedOnDiskAreFollowed) {
    for (const bool watches : {true, false}) {
        MemoryFileSystem files;
        files.folders = {"/q"};
        files.byPath["/q/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\n";
        files.byPath["/q/b.qova"] = "tool,Pick,601,pick,pickaxe,JADE\n";
        LanguageServer server(files, false);
        std::map<std::string, Json> diagnostics;
        std::vector<Json> requests;
        const auto send = [&](const Json& message) {
            for (const std::string& framed : server.Receive(Framed(message))) {
                const Json got = Json::parse(framed.substr(framed.find("\r\n\r\n") + 4));
                if (got.value("method", "") == "textDocument/publishDiagnostics") diagnostics[got["params"]["uri"]] = got["params"]["diagnostics"];
                else if (got.contains("method")) requests.push_back(got);
            }
        };
        Json capabilities = Json::object();
        if (watches) capabilities["workspace"]["didChangeWatchedFiles"]["dynamicRegistration"] = true;
        send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"rootUri", "file:///q"}, {"capabilities", capabilities}}}});
        send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
        ASSERT_EQ(requests.size(), watches ? 1u : 0u);
        if (watches) {
            EXPECT_EQ(requests[0]["method"], "client/registerCapability");
            EXPECT_EQ(requests[0]["params"]["registrations"][0]["registerOptions"]["watchers"][0]["globPattern"], "**/*.qova");
        }
        EXPECT_EQ(Messages(diagnostics["file:///q/b.qova"]).size(), 1u);
        // A material made in a new file, and a.qova changed: b's finding goes, a's comes.
        files.byPath["/q/c.qova"] = "tool material,JADE,2,500,7.0,3,10\n";
        files.byPath["/q/a.qova"] = "fule,1\n";
        const auto told = [&](const std::vector<std::pair<std::string, int>>& changes) {
            Json list = Json::array();
            for (const auto& [uri, type] : changes) list.push_back({{"uri", uri}, {"type", type}});
            if (watches) send({{"jsonrpc", "2.0"}, {"method", "workspace/didChangeWatchedFiles"}, {"params", {{"changes", list}}}});
            else send({{"jsonrpc", "2.0"}, {"method", "textDocument/didSave"}, {"params", {{"textDocument", {{"uri", "file:///q/b.qova"}}}}}});
        };
        told({{"file:///q/c.qova", 1}, {"file:///q/a.qova", 2}});
        EXPECT_EQ(Messages(diagnostics["file:///q/b.qova"]).size(), 0u) << watches;
        EXPECT_EQ(Messages(diagnostics["file:///q/a.qova"]).size(), 1u) << watches;
        EXPECT_TRUE(diagnostics.count("file:///q/c.qova")) << watches;
        // Deleted: its findings go with it, and what it defined.
        files.byPath.erase("/q/c.qova");
        files.byPath.erase("/q/a.qova");
        told({{"file:///q/c.qova", 3}, {"file:///q/a.qova", 3}});
        EXPECT_EQ(Messages(diagnostics["file:///q/a.qova"]).size(), 0u) << watches;
        EXPECT_EQ(Messages(diagnostics["file:///q/b.qova"]).size(), 1u) << watches;
    }
}

// A GBK file open in an editor may be given a character GBK cannot hold: it is said where it stands, and
// goes once it is gone.
// A file opened from outside the folder counts while it is open, and is forgotten once closed.
// A file opened from outside the folder is checked with the files beside it, as the game would read that
// folder: what they define counts for it, the folder's does not, and the folder's findings stay as they were.
TEST(LanguageServer, AFileFromElsewhereIsCheckedWithItsOwnFolderAndForgottenOnClose) {
    Editor editor;
    editor.m_files.folders.insert("/elsewhere");
    editor.m_files.byPath["/elsewhere/y.qova"] = "tool material,OPAL,2,500,7.0,3,10\n";
    const std::string uri = "file:///elsewhere/x.qova";
    const std::string b = "file:///game/qova/b.qova";
    editor.diagnostics.clear();
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1},
                                                              {"text", "tool,Pick,700,pick,pickaxe,OPAL\ntool,Pick2,701,pick,pickaxe,RUBY\n"
                                                                       "item,X,600,x\ntool material,JADE,2,500,7.0,3,10\n"}}}});
    EXPECT_EQ(Messages(editor.diagnostics[uri]),
              (std::vector<std::string>{"1:28-32 2 Tool material \"RUBY\": no tool material line defines it"}));
    EXPECT_EQ(editor.diagnostics.count(b), 0u);  // JADE defined there is not defined here
    // Typed on: its sibling's definitions still count.
    editor.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", uri}, {"version", 2}}},
                   {"contentChanges", {{{"range", {{"start", {{"line", 0}, {"character", 27}}}, {"end", {{"line", 0}, {"character", 31}}}}},
                                        {"text", "GEMS"}}}}});
    EXPECT_EQ(Messages(editor.diagnostics[uri]).size(), 2u);
    editor.Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
    EXPECT_TRUE(editor.diagnostics[uri].empty());
    EXPECT_EQ(editor.diagnostics.count(b), 0u);
}

// Hover and completion name the game's things in the client's language, where it names one, with the game
// folder's own Chinese names; else in the server's.
TEST(LanguageServer, TheGamesThingsInTheClientsLanguage) {
    struct Case {
        const char* locale;
        const char* label;  // of furnace fuel's ID
        const char* name;   // of 263
    };
    for (const Case& c : {Case{"zh-cn", u8"方块/物品ID", u8"煤炭"}, Case{"en", "Block/item ID", "Coal"}, Case{"", "Block/item ID", "Coal"}}) {
        Editor editor(false, true, Json::object(), Json::object(), c.locale);
        const std::string hover = editor.Request("textDocument/hover", Editor::At("c.qova", 2, 16))["result"]["contents"]["value"];
        EXPECT_NE(hover.find(c.label), std::string::npos) << c.locale << "\n" << hover;
        EXPECT_NE(hover.find(c.name), std::string::npos) << c.locale << "\n" << hover;
        editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/c.qova"}, {"version", 1},
                                                                  {"text", "furnace fuel,F,co\n"}}}});
        const Json items = editor.Request("textDocument/completion", Editor::At("c.qova", 0, 17))["result"]["items"];
        const auto coal = std::find_if(items.begin(), items.end(), [](const Json& item) { return item["label"] == "263"; });
        ASSERT_NE(coal, items.end()) << c.locale;
        EXPECT_EQ((*coal)["detail"].get<std::string>().rfind(c.name, 0), 0u) << c.locale << " " << (*coal)["detail"];
    }
}

// A client that pulls diagnostics asks for an open document's, and what it has already comes back "unchanged";
// a change that moves another open file's findings tells it to ask again; files not open are pushed.
TEST(LanguageServer, AClientThatPullsDiagnosticsAsksForTheOpenDocuments) {
    Editor editor(false, false, Json::object(),
                  {{"textDocument", {{"diagnostic", {{"dynamicRegistration", false}}}}},
                   {"workspace", {{"diagnostics", {{"refreshSupport", true}}}}}});
    EXPECT_EQ(editor.initialized["result"]["capabilities"]["diagnosticProvider"]["interFileDependencies"], true);
    const std::string a = "file:///game/qova/a.qova", b = "file:///game/qova/b.qova";
    ASSERT_EQ(editor.diagnostics[b].size(), 4u);  // not open: pushed
    const auto open = [&](const std::string& uri, const std::string& text) {
        editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}});
    };
    const auto change = [&](const std::string& uri, int line, int from, int to, const std::string& text) {
        return editor.Send(Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                                   {"params", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                               {"contentChanges", {{{"range", {{"start", {{"line", line}, {"character", from}}},
                                                                               {"end", {{"line", line}, {"character", to}}}}},
                                                                    {"text", text}}}}}}}));
    };
    const auto pull = [&](const std::string& uri, const Json& previous) {
        Json params = {{"textDocument", {{"uri", uri}}}};
        if (!previous.is_null()) params["previousResultId"] = previous;
        return editor.Request("textDocument/diagnostic", params)["result"];
    };
    const auto asksAgain = [](const std::vector<Json>& sent) {
        return std::any_of(sent.begin(), sent.end(), [](const Json& m) { return m.value("method", "") == "workspace/diagnostic/refresh"; });
    };
    open(b, editor.m_files.byPath["/game/qova/b.qova"]);
    EXPECT_TRUE(editor.diagnostics[b].empty());  // what was pushed goes, lest it show twice
    Json full = pull(b, Json());
    EXPECT_EQ(full["kind"], "full");
    EXPECT_EQ(full["items"].size(), 4u);
    EXPECT_EQ(pull(b, full["resultId"])["kind"], "unchanged");
    // Typed in b.qova: JADE becomes RUBY. Nothing is pushed; asked for, one finding fewer.
    editor.diagnostics.clear();
    change(b, 1, 30, 34, "RUBY");
    EXPECT_EQ(editor.diagnostics.count(b), 0u);
    const Json typed = pull(b, full["resultId"]);
    EXPECT_EQ(typed["kind"], "full");
    EXPECT_EQ(typed["items"].size(), 3u);
    // RUBY renamed in a.qova: b.qova's findings change, and the client is told to ask again.
    open(a, u8"tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n");
    pull(a, Json());
    EXPECT_TRUE(asksAgain(change(a, 0, 14, 18, "GEM")));
    const Json moved = pull(b, typed["resultId"]);
    EXPECT_EQ(moved["items"].size(), 5u);
    EXPECT_FALSE(asksAgain(change(a, 1, 0, 0, "")));  // nothing changed, nothing to ask
    // Closed, b.qova's findings are pushed again: its disk's text, where JADE is as it was.
    editor.Notify("textDocument/didClose", {{"textDocument", {{"uri", b}}}});
    EXPECT_EQ(Messages(editor.diagnostics[b]).at(2), u8"1:30-34 2 Tool material \"JADE\": no tool material line defines it");
}

TEST(LanguageServer, ACharacterTheFilesEncodingCannotHoldIsSaid) {
    Editor editor;
    const std::string uri = "file:///game/qova/a.qova";
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1},
                                                              {"text", u8"tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n"}}}});
    EXPECT_TRUE(editor.diagnostics[uri].empty());
    const auto type = [&](int version, int character, int end, const std::string& text) {
        editor.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                                 {"contentChanges", {{{"range", {{"start", {{"line", 1}, {"character", character}}},
                                                                                 {"end", {{"line", 1}, {"character", end}}}}},
                                                                      {"text", text}}}}});
    };
    type(2, 8, 8, u8"\U0001D11E");
    EXPECT_EQ(Messages(editor.diagnostics[uri]),
              std::vector<std::string>{u8"1:8-10 1 \"\U0001D11E\" (U+1D11E): the file is GBK, which cannot hold this character: saved, it is lost, "
                                       u8"and the game reads ? for it"});
    EXPECT_EQ(editor.diagnostics[uri][0]["code"], "not-in-file-encoding");
    type(3, 8, 10, "");
    EXPECT_TRUE(editor.diagnostics[uri].empty());
}

TEST(LanguageServer, PositionsInUtf8WhenTheClientOffersThem) {
    Editor editor(true);
    EXPECT_EQ(editor.initialized["result"]["capabilities"]["positionEncoding"], "utf-8");
    // In bytes: 𝄞 is four, the space one.
    EXPECT_EQ(Messages(editor.diagnostics["file:///game/qova/b.qova"])[1],
              u8"1:32-36 2 Tool material \"JADE\": no tool material line defines it");
    // A hover on the GBK file's ID after a Chinese name, in bytes of UTF-8: 红宝石 is nine.
    const Json hover = editor.Request("textDocument/hover", Editor::At("a.qova", 1, 16));
    EXPECT_EQ(hover["result"]["range"]["start"]["character"], 15);
    EXPECT_NE(hover["result"]["contents"]["value"].get<std::string>().find("Item ID"), std::string::npos) << hover.dump();
}

TEST(LanguageServer, HoverDefinitionReferencesCompletionRenameAndFixes) {
    Editor editor;
    // Hover on a tool's material: its label, and the line that defines it.
    const std::string hover = editor.Request("textDocument/hover", Editor::At("b.qova", 0, 31))["result"]["contents"]["value"];
    EXPECT_NE(hover.find("**Tool material**"), std::string::npos) << hover;
    EXPECT_NE(hover.find("defined at /game/qova/a.qova:1"), std::string::npos) << hover;
    // Its own line of the kind's help, and no other's.
    EXPECT_NE(hover.find("\n\nTool material: the name of a tool material of your own\n\n"), std::string::npos) << hover;
    EXPECT_EQ(hover.find("Tool types"), std::string::npos) << hover;
    // On the keyword: the kind, and its help line by line.
    const std::string keyword = editor.Request("textDocument/hover", Editor::At("b.qova", 0, 1))["result"]["contents"]["value"];
    EXPECT_NE(keyword.find(u8"**tool** (工具, Tool)\n\nTool types: pickaxe, hatchet/axe, hoe, shovel/spade, sword  \nTool material"),
              std::string::npos) << keyword;
    // Hover on a game ID in a fuel line: its name in the game.
    const std::string fuel = editor.Request("textDocument/hover", Editor::At("c.qova", 2, 16))["result"]["contents"]["value"];
    EXPECT_NE(fuel.find("Coal"), std::string::npos) << fuel;
    // A pattern's settings name their items, as --explain names them.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/e.qova"}, {"version", 1},
                                                              {"text", "custom crafting,' ws',w=280 s=287,264,1\n"}}}});
    const std::string settings = editor.Request("textDocument/hover", Editor::At("e.qova", 0, 24))["result"]["contents"]["value"];
    EXPECT_NE(settings.find("w=Stick, s=String"), std::string::npos) << settings;
    // Definition across files, and references with it.
    const Json definition = editor.Request("textDocument/definition", Editor::At("b.qova", 0, 31))["result"];
    ASSERT_EQ(definition.size(), 1u);
    EXPECT_EQ(definition[0]["uri"], "file:///game/qova/a.qova");
    EXPECT_EQ(definition[0]["range"]["start"]["character"], 14);
    const Json references = editor.Request("textDocument/references", Editor::At("a.qova", 0, 15))["result"];
    EXPECT_EQ(references.size(), 2u);  // the definition and b.qova's first tool
    // Completion: keywords at a line's start; in a material field, what the files define; in a type, its words.
    const Json keywords = editor.Request("textDocument/completion", Editor::At("b.qova", 2, 2))["result"]["items"];
    EXPECT_GE(keywords.size(), 44u);
    bool captionLeadsToKeyword = false;
    for (const Json& item : keywords)
        if (item["label"] == u8"普通燃料" && item["textEdit"]["newText"] == "fuel") captionLeadsToKeyword = true;
    EXPECT_TRUE(captionLeadsToKeyword);
    const Json materials = editor.Request("textDocument/completion", Editor::At("b.qova", 0, 29))["result"]["items"];
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]["label"], "RUBY");
    const Json types = editor.Request("textDocument/completion", Editor::At("b.qova", 0, 22))["result"]["items"];
    EXPECT_EQ(types.size(), 5u);
    // The game's chests, in a new file of the folder.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}, {"version", 1},
                                                              {"text", "loot add,dung"}}}});
    const Json chests = editor.Request("textDocument/completion", Editor::At("d.qova", 0, 13))["result"]["items"];
    ASSERT_EQ(chests.size(), 10u) << chests.dump();
    EXPECT_EQ(chests[0]["label"], "dungeonChest");
    // A dimension is a number of the three worlds.
    editor.Notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}, {"version", 2}}},
                                             {"contentChanges", {{{"text", "worldgen,1,5,40,10,8,"}}}}});
    const Json dimensions = editor.Request("textDocument/completion", Editor::At("d.qova", 0, 21))["result"]["items"];
    ASSERT_EQ(dimensions.size(), 3u) << dimensions.dump();
    EXPECT_EQ(dimensions[0]["label"], "-1");
    // Rename of a furnace across its lines.
    const Json rename = editor.Request("textDocument/rename", {{"textDocument", {{"uri", "file:///game/qova/c.qova"}}},
                                                                {"position", {{"line", 1}, {"character", 8}}},
                                                                {"newName", u8"熔炉"}});
    ASSERT_TRUE(rename.contains("result")) << rename.dump();
    EXPECT_EQ(rename["result"]["changes"]["file:///game/qova/c.qova"].size(), 2u);
    EXPECT_EQ(editor.Request("textDocument/rename", {{"textDocument", {{"uri", "file:///game/qova/c.qova"}}},
                                                     {"position", {{"line", 0}, {"character", 7}}},
                                                     {"newName", "x"}})["error"]["code"],
              -32803);
    // Quick fixes: the keyword a misspelt one must be, and the one a caption stands for.
    const Json fixes = editor.Request("textDocument/codeAction", {{"textDocument", {{"uri", "file:///game/qova/b.qova"}}},
                                                                  {"range", {{"start", {{"line", 2}, {"character", 0}}},
                                                                             {"end", {{"line", 3}, {"character", 0}}}}},
                                                                  {"context", {{"diagnostics", Json::array()}}}})["result"];
    ASSERT_EQ(fixes.size(), 2u);
    for (const Json& fix : fixes) EXPECT_EQ(fix["edit"]["changes"]["file:///game/qova/b.qova"][0]["newText"], "fuel");
    EXPECT_EQ(fixes[1]["edit"]["changes"]["file:///game/qova/b.qova"][0]["range"]["end"]["character"], 4);
    // A decimal written with a comma, and full-width commas, as the editor types them.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}, {"version", 1},
                                                              {"text", u8"block,b,604,rock,5,0,5.0,0.5,t,,\nbno，1，石头\n"}}}});
    const Json more = editor.Request("textDocument/codeAction", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}}},
                                                                 {"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                                            {"end", {{"line", 1}, {"character", 0}}}}}})["result"];
    ASSERT_EQ(more.size(), 2u) << more.dump();
    const Json decimal = more[0]["edit"]["changes"]["file:///game/qova/d.qova"][0];
    EXPECT_EQ(decimal["newText"], "5.0");
    EXPECT_EQ(decimal["range"]["start"]["character"], 17);
    EXPECT_EQ(decimal["range"]["end"]["character"], 20);
    EXPECT_EQ(more[1]["edit"]["changes"]["file:///game/qova/d.qova"][0]["newText"], u8"bno,1,石头");
}

TEST(LanguageServer, TexturesOfTheModsZipAreOffered) {
    Editor editor(false, true);
    std::vector<std::string> labels;
    const Json items = editor.Request("textDocument/completion", Editor::At("a.qova", 1, 14))["result"]["items"];
    for (const Json& item : items) labels.push_back(item["label"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"gem", "ruby"}));
    // A texture named in other capitals than the zip's, or with its .png typed, and a worn texture: the fixes
    // write the name the game finds.
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}, {"version", 1},
                                                              {"text", "item,x,4100,Ruby\nitem,y,4101,gem.png\narmor,a,4102,gem,helm,M,hanfu_1\n"}}}});
    const Json fixes = editor.Request("textDocument/codeAction", {{"textDocument", {{"uri", "file:///game/qova/d.qova"}}},
                                                                  {"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                                             {"end", {{"line", 2}, {"character", 0}}}}}})["result"];
    std::vector<std::string> written;
    for (const Json& fix : fixes) {
        const Json& edit = fix["edit"]["changes"]["file:///game/qova/d.qova"][0];
        written.push_back(std::to_string(edit["range"]["start"]["line"].get<int>()) + ":" + edit["newText"].get<std::string>() + ":" +
                          fix["title"].get<std::string>());
    }
    EXPECT_EQ(written, (std::vector<std::string>{"0:ruby:write ruby", "1:gem:write gem", "2:hanfu:write hanfu", "2::delete _1"}))
        << fixes.dump();
}

// VS Code guesses GBK wrong and shows mojibake: the server says so once, with the way back, and asks a client
// that reopens files itself to reopen it at once; reopened or saved, it is not said any more.
TEST(LanguageServer, AFileOpenInAnotherEncodingThanItsBytesIsSaidSo) {
    const std::string uri = "file:///game/qova/a.qova";
    const std::string garbled = u8"tool material,RUBY,2,500,7.0,3,10\r\nitem,\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD,600,ruby\r\n";
    const std::string right = u8"tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n";
    const Json wholeText = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 0}}}};
    for (const bool reopens : {true, false}) {
        SCOPED_TRACE(reopens ? "a client that reopens" : "a client that does not");
        Editor editor(false, false, reopens ? Json{{"zentavo", {{"reopensWithEncoding", true}}}} : Json::object());
        const std::vector<Json> sent =
            editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", garbled}}}});
        const auto asked = std::find_if(sent.begin(), sent.end(), [](const Json& m) { return m.value("method", "") == "zentavo/reopenWithEncoding"; });
        const Json diagnostics = editor.diagnostics[uri];
        ASSERT_FALSE(diagnostics.empty());
        EXPECT_EQ(diagnostics[0]["code"], "encoding");
        EXPECT_NE(diagnostics[0]["message"].get<std::string>().find("GBK"), std::string::npos);
        const Json actions = editor.Request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                                                       {"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                                                  {"end", {{"line", 0}, {"character", 0}}}}}})["result"];
        if (!reopens) {
            // Only a client that says it reopens files is asked to, or offered a command that does.
            EXPECT_EQ(asked, sent.end());
            for (const Json& action : actions) EXPECT_FALSE(action.contains("command")) << action.dump();
            // Typed in and saved as the editor had it (UTF-8 now): its bytes are what the editor shows.
            editor.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                                     {"contentChanges", {{{"range", {{"start", {{"line", 2}, {"character", 0}}},
                                                                                     {"end", {{"line", 2}, {"character", 0}}}}},
                                                                          {"text", "fule,1\r\n"}}}}});
            EXPECT_EQ(editor.diagnostics[uri][0]["code"], "encoding");
            editor.m_files.byPath["/game/qova/a.qova"] = garbled + "fule,1\r\n";
            editor.Notify("textDocument/didSave", {{"textDocument", {{"uri", uri}}}});
            ASSERT_FALSE(editor.diagnostics[uri].empty());
            for (const Json& diagnostic : editor.diagnostics[uri]) EXPECT_NE(diagnostic["code"], "encoding") << diagnostic.dump();
            continue;
        }
        ASSERT_NE(asked, sent.end());
        EXPECT_EQ((*asked)["params"], (Json{{"uri", uri}, {"encoding", "gbk"}}));
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0]["command"]["command"], "zentavo.reopenWithEncoding");
        EXPECT_EQ(actions[0]["command"]["arguments"][1], "gbk");
        // Reopened in GBK, the editor replaces the whole text (VS Code as one edit of it all).
        editor.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                                 {"contentChanges", {{{"range", wholeText}, {"text", right}}}}});
        EXPECT_TRUE(editor.diagnostics[uri].empty()) << editor.diagnostics[uri].dump();
        // Opened right, it is not said, nor asked.
        editor.Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
        const std::vector<Json> again =
            editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 3}, {"text", right}}}});
        EXPECT_TRUE(editor.diagnostics[uri].empty());
        for (const Json& message : again) EXPECT_NE(message.value("method", ""), "zentavo/reopenWithEncoding");
    }
}

// What Notepad makes of a.qova: the game passes over d.qova.txt, so nothing of it is checked (its item 600
// counts for nothing) and it is to be renamed, open, edited or closed; so too a file opened from elsewhere.
TEST(LanguageServer, AFileTheGamePassesOverIsToldToBeRenamed) {
    Editor editor;
    const Json before = editor.diagnostics["file:///game/qova/c.qova"];
    editor.m_files.byPath["/game/qova/d.qova.txt"] = "fule,1\nitem,Other,600,other\n";
    editor.Notify("workspace/didChangeWatchedFiles", {{"changes", {{{"uri", "file:///game/qova/d.qova.txt"}, {"type", 1}}}}});
    const std::string uri = "file:///game/qova/d.qova.txt";
    const std::vector<std::string> told = {"0:0-0 3 this file holds definition lines, but the game reads only .qova files: rename it d.qova"};
    EXPECT_EQ(Messages(editor.diagnostics[uri]), told);
    EXPECT_EQ(editor.diagnostics[uri][0]["code"], "file-not-read");
    EXPECT_EQ(editor.diagnostics["file:///game/qova/c.qova"], before);
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", "fule,1\nitem,Other,600,other\n"}}}});
    editor.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                             {"contentChanges", {{{"range", {{"start", {{"line", 2}, {"character", 0}}},
                                                                             {"end", {{"line", 2}, {"character", 0}}}}},
                                                                  {"text", "item,x,700,\xEF\xBC\x8C"}}}}});
    EXPECT_EQ(Messages(editor.diagnostics[uri]), told);
    EXPECT_EQ(editor.Request("textDocument/hover", Editor::At("d.qova.txt", 1, 6))["error"], nullptr);
    editor.Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
    EXPECT_EQ(Messages(editor.diagnostics[uri]), told);
    editor.Notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///elsewhere/x.qova.txt"}, {"version", 1}, {"text", "fule,1\n"}}}});
    EXPECT_EQ(Messages(editor.diagnostics["file:///elsewhere/x.qova.txt"]),
              (std::vector<std::string>{"0:0-0 3 this file holds definition lines, but the game reads only .qova files: rename it x.qova"}));
}

// What a careless client sends, each with the answer the protocol asks for; after each the server goes on.
TEST(LanguageServer, EveryMessageIsAnsweredAsTheProtocolSays) {
    struct Case {
        const char* what;
        std::string bytes;
        int code;  // the error's code; 0: no answer at all
    };
    const auto message = [](Json body) { return Framed(body); };
    const std::vector<Case> cases = {
        {"params null", message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "textDocument/hover"}, {"params", nullptr}}), -32602},
        {"params an array", message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "textDocument/completion"}, {"params", Json::array()}}), -32602},
        {"a string for a line",
         message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "textDocument/definition"},
                  {"params", {{"textDocument", {{"uri", "file:///game/qova/a.qova"}}}, {"position", {{"line", "1"}, {"character", 0}}}}}}),
         -32602},
        {"a string for a character",
         message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "textDocument/hover"},
                  {"params", {{"textDocument", {{"uri", "file:///game/qova/a.qova"}}}, {"position", {{"line", 0}, {"character", "x"}}}}}}),
         -32602},
        {"a number for a URI", message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "textDocument/references"}, {"params", {{"textDocument", {{"uri", 5}}}}}}), -32803},
        {"a change of null", message({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"}, {"params", nullptr}}), 0},
        {"a $/ request", message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "$/cancelRequest"}, {"params", {{"id", 1}}}}), -32601},
        {"a $/ notification", message({{"jsonrpc", "2.0"}, {"method", "$/setTrace"}, {"params", {{"value", "off"}}}}), 0},
        {"a second initialize", message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "initialize"}, {"params", Json::object()}}), -32600},
        {"a header without its length, then a request",
         "Content-Type: x\r\n\r\n{\"jsonrpc\":\"2.0\"}" + message({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "no/such"}}), -32601},
    };
    for (const Case& c : cases) {
        Editor editor;
        const std::vector<Json> got = editor.Send(c.bytes);
        int code = 0;
        for (const Json& answer : got)
            if (answer.contains("error") && answer.value("id", Json()) == 7) code = answer["error"]["code"];
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_FALSE(editor.m_server.Exited()) << c.what;
        // And goes on: a hover answered.
        EXPECT_TRUE(editor.Request("textDocument/hover", Editor::At("c.qova", 0, 1)).contains("result")) << c.what;
    }
    // Once shut down, a request is refused, and exit still ends it.
    Editor editor;
    EXPECT_EQ(editor.Request("shutdown", Json())["result"], nullptr);
    EXPECT_EQ(editor.Request("textDocument/hover", Editor::At("c.qova", 0, 1))["error"]["code"], -32600);
    editor.Notify("exit", Json());
    EXPECT_EQ(editor.m_server.ExitStatus(), 0);
}

// Hover in the first format the client takes: plain text for a client that lists it first.
TEST(LanguageServer, HoverInTheFormatTheClientTakes) {
    for (const bool plain : {true, false}) {
        MemoryFileSystem files;
        files.folders = {"/q"};
        files.byPath["/q/a.qova"] = "tool,t,601,pick,pickaxe,RUBY\n";
        LanguageServer server(files, false);
        const Json formats = plain ? Json{"plaintext", "markdown"} : Json{"markdown", "plaintext"};
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                               {"params", {{"rootUri", "file:///q"}, {"capabilities", {{"textDocument", {{"hover", {{"contentFormat", formats}}}}}}}}}}));
        server.Receive(Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}));
        const std::vector<std::string> hover = server.Receive(
            Framed({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "textDocument/hover"},
                    {"params", {{"textDocument", {{"uri", "file:///q/a.qova"}}}, {"position", {{"line", 0}, {"character", 22}}}}}}));
        ASSERT_EQ(hover.size(), 1u);
        const Json contents = Json::parse(hover[0].substr(hover[0].find("\r\n\r\n") + 4))["result"]["contents"];
        EXPECT_EQ(contents["kind"], plain ? "plaintext" : "markdown");
        EXPECT_EQ(contents["value"].get<std::string>().rfind(plain ? "Tool type\n\nTool types:" : "**Tool type**\n\nTool types:", 0), 0u)
            << contents.dump();
    }
}

TEST(LanguageServer, BadInputGetsTheProtocolsErrorNeverACrash) {
    Editor editor;
    const auto error = [&](const std::string& bytes) {
        const std::vector<Json> got = editor.Send(bytes);
        return got.empty() ? 0 : got.back()["error"].value("code", 0);
    };
    EXPECT_EQ(error("Content-Length: 6\r\n\r\n{bad}x"), -32700);
    EXPECT_EQ(error("Content-Length: 2\r\n\r\n[]"), -32700);
    EXPECT_EQ(error(Framed({{"jsonrpc", "2.0"}, {"id", 7}, {"method", "no/such"}})), -32601);
    EXPECT_EQ(editor.Request("textDocument/hover", Editor::At("missing.qova", 0, 0))["error"]["code"], -32803);
    EXPECT_EQ(editor.Request("textDocument/hover", Editor::At("a.qova", 99, 0))["error"]["code"], -32602);
    // Over 64 MiB: refused at its header, its body passed over as it comes; then all is as before.
    const std::size_t huge = LanguageServer::kLargestMessage + 1;
    EXPECT_EQ(error("Content-Length: " + std::to_string(huge) + "\r\n\r\n"), -32600);
    for (std::size_t sent = 0; sent < huge; sent += 1 << 20) editor.Send(std::string(std::min<std::size_t>(1 << 20, huge - sent), 'x'));
    EXPECT_EQ(editor.Request("shutdown", Json())["result"], nullptr);
    // A message in pieces is one message.
    const std::string exit = Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
    editor.Send(exit.substr(0, 10));
    EXPECT_FALSE(editor.m_server.Exited());
    editor.Send(exit.substr(10));
    EXPECT_TRUE(editor.m_server.Exited());
    EXPECT_EQ(editor.m_server.ExitStatus(), 0);
}

}  // namespace
