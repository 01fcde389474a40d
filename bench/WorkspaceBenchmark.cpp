// The workspace at a modpack's size, natively: a folder of 10 files and
// 100,000 lines read from memory and every file's findings in; one of them
// opened for editing, a line chosen and edited, and its check in slices as
// the page runs it; and a game folder's Chinese names read, from an asset
// index of a real one's size and a full-size lang file. Each figure is
// printed beside its budget.
//   workspace_benchmark
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GameNames.h"
#include "MemoryFileSystem.h"
#include "Workspace.h"

namespace {

const char* const kLines[] = {
    u8"block,红宝石块{},{b},rock,3.0,5.0,0.5,ruby_block,1r3,264",
    u8"item,红宝石{},{},ruby",
    u8"tool,红宝石镐{},{},ruby_pickaxe,pickaxe,MATERIAL{}",
    u8"tool material,MATERIAL{},2,500,7.0,3,10",
    u8"food,苹果派{},{},apple_pie,6,0.6,false",
    u8"fuel,263,1600",
    u8"food,坏苹果{},{},apple,many,1.5,maybe",  // wrong: hunger, and dogs' food
    u8"ino,264,钻石{}",
};

std::string Filled(std::string line, long number) {
    for (std::size_t at; (at = line.find("{b}")) != std::string::npos;) line.replace(at, 3, std::to_string(176 + number % 3900));
    for (std::size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, std::to_string(number));
    return line;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    MemoryFileSystem files;
    files.folders = {"game", "game/qova"};
    long number = 10000;
    for (int f = 0; f < 10; ++f) {
        std::string text;
        for (int n = 0; n < 10000; ++n, ++number) text += Filled(kLines[number % 8], number) + "\r\n";
        files.byPath["game/qova/part" + std::to_string(f) + ".qova"] = std::move(text);
    }

    auto start = std::chrono::steady_clock::now();
    Workspace workspace(files);
    workspace.Load({"game/qova"});
    workspace.FindGameFolder(std::nullopt);
    std::size_t findings = 0, lines = 0;
    workspace.CheckLines(false, [&](const WorkspaceFile&, FileLine& line) {
        ++lines;
        findings += line.findings.size();
    });
    std::printf("a folder of 10 files and %zu lines read and checked: %.0f ms (budget 1000 ms; %zu findings)\n", lines,
                Milliseconds(start), findings);

    // One file opened for editing with its folder, as the page opens it.
    Workspace page(files);
    start = std::chrono::steady_clock::now();
    page.OpenFile("game/qova/part0.qova", files.byPath["game/qova/part0.qova"]);
    Workspace::Checking checking(page, false);
    while (!checking.Step(15000)) {}
    std::printf("one file opened with its folder and its findings in: %.0f ms\n", Milliseconds(start));
    std::vector<double> choosing;
    for (std::size_t k = 0; k < 10; ++k) {
        start = std::chrono::steady_clock::now();
        const auto next = page.NextFinding(k * 100, true);
        const auto shown = page.PlaceOf(next.value_or(0));
        (void)shown;
        choosing.push_back(Milliseconds(start));
    }
    std::sort(choosing.begin(), choosing.end());
    std::printf("the next finding chosen: %.1f us (median of 10; nothing is checked)\n", choosing[5] * 1000);
    // Edits, their findings following them.
    Unrepresentable bad;
    std::vector<double> edits;
    std::size_t rechecked = 0;
    for (int k = 0; k < 10; ++k) {
        start = std::chrono::steady_clock::now();
        page.Replace(static_cast<std::size_t>(5 + k * 8), u8"item,红宝石,9999" + std::to_string(k) + ",ruby", bad);
        edits.push_back(Milliseconds(start));
        rechecked = std::max(rechecked, page.Rechecked());
    }
    std::sort(edits.begin(), edits.end());
    std::printf("an edit to a line whose names few lines share: %.2f ms (median of 10; budget 2 ms), at most %zu lines checked again\n",
                edits[5], rechecked);
    // A rename of a material that 1,000 lines use: the third line of every eight names its own, so one shared by many is made.
    for (std::size_t k = 2, named = 0; k < page.Document().Size() && named < 1000; k += 8, ++named)
        page.Replace(k, u8"tool,红宝石镐,4" + std::to_string(k) + ",ruby_pickaxe,pickaxe,SHARED", bad);
    page.Replace(3, u8"tool material,SHARED,2,500,7.0,3,10", bad);
    start = std::chrono::steady_clock::now();
    page.Replace(3, u8"tool material,RENAMED,2,500,7.0,3,10", bad);
    std::printf("a rename of a material that 1,000 lines use: %.1f ms (budget 20 ms), %zu lines checked again\n",
                Milliseconds(start), page.Rechecked());
    // A change that touches the whole file: its encoding.
    SaveProblem problem;
    start = std::chrono::steady_clock::now();
    page.ChangeForm(Encoding::Cp936, std::nullopt, problem);
    const double whole = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    Workspace fresh(files);
    fresh.OpenFile("game/qova/part0.qova", files.byPath["game/qova/part0.qova"]);
    std::size_t freshLines = 0;
    fresh.CheckLines(false, [&](const WorkspaceFile& file, FileLine&) { freshLines += file.document != nullptr; });
    std::printf("a change of the file's encoding: %.0f ms (budget: a whole check of the file with its folder, %.0f ms)\n", whole,
                Milliseconds(start));

    // The game's Chinese names: 1.7.10's asset index holds about 1,000 objects, its zh_CN.lang about 2,900
    // keys (every key of the game's things among them), each a line of a few Chinese characters.
    MemoryFileSystem game;
    std::string index = R"({"objects": {)", lang;
    char hash[41];
    for (int k = 0; k < 1000; ++k) {
        std::snprintf(hash, sizeof hash, "%040x", k * 2654435761u);
        index += std::string(k ? "," : "") + "\"minecraft/sounds/thing" + std::to_string(k) + ".ogg\": {\"hash\": \"" + hash + "\", \"size\": 4096}";
    }
    index += R"(, "minecraft/lang/zh_CN.lang": {"hash": "ab00000000000000000000000000000000000001", "size": 200000}}})";
    for (int k = 0; k < 2900; ++k) lang += "tile.thing" + std::to_string(k) + u8".name=红宝石方块\n";
    for (long id = 0; id < 32000; ++id)
        for (const GameThing* thing : {GameBlock(id), GameItem(id)})
            if (thing && *thing->keys) lang += std::string(thing->keys).substr(0, std::string(thing->keys).find('|')) + u8"=钻石\n";
    game.byPath["game/assets/indexes/1.7.10.json"] = index;
    game.byPath["game/assets/objects/ab/ab00000000000000000000000000000000000001"] = lang;
    start = std::chrono::steady_clock::now();
    GameNames names;
    names.ReadFrom(game, "game");
    std::printf("a game folder's Chinese names read (an index of 1,000 objects, %zu KB of lang): %.1f ms (budget 50 ms)\n",
                lang.size() / 1024, Milliseconds(start));
    return 0;
}
