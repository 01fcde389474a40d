// Times zentavo-line --check on a generated definition file of a million
// lines (every kind, Chinese text, some findings) against awk counting the
// same file's fields, and reports wall time and peak memory as ratios.
//   check_benchmark ZENTAVO-LINE [LINES] [WORK-DIR]
#include <cstdlib>
#include <string>

#include "Measure.h"

namespace {

// One line of every kind, in UTF-8, as a player writes them, and one line in
// sixteen wrong; the nth line of each round gets a number of its own, so that
// names and IDs are unique, as in a real modpack.
const char* const kLines[] = {
    u8"block,红宝石块{},[block],rock,3.0,5.0,0.5,ruby_block,1r3,264",
    u8"item,红宝石{},{},ruby",
    u8"tool,红宝石镐{},{},ruby_pickaxe,pickaxe,RUBY",
    u8"armor,红宝石头盔{},{},ruby_helmet,helm,RUBYARMOR,ruby",
    u8"food,苹果派{},{},apple_pie,6,0.6,false",
    u8"record,{},song{},disc",
    u8"worldgen,600,5,40,10,8,0",
    u8"tool material,MATERIAL{},2,500,7.0,3,10",
    u8"armor material,ARMOUR{},33,3,8,6,3,10",
    u8"smelting,600,4000,1,0.7",
    u8"fuel,263,1600",
    u8"crafting,红宝石镐,4000,pickaxe",
    u8"food,坏苹果{},{},apple,many,1.5,maybe",  // wrong: hunger, and dogs' food
    u8"item,坏物品{},x{},bad",  // wrong: the ID
    u8"custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1",
    u8"shapeless crafting,334-339-339-339,340,1",
    u8"loot add,dungeonChest,264,1,3,3",
    u8"bno,[game block],石砖{}",
    u8"furnace,熔炉{},[block],10.0,true,true,side,top,front,front_on",
    u8"furnace fuel,红宝石熔炉,263,1600",
    u8"furnace recipe,红宝石熔炉,600,4000,1,0.7",
    u8"ino,[game item],钻石{}",
    u8"bto,[game block],stone_{}",
    u8"ito,[game item],diamond_{}",
};

// A line of a template: {} a number of its own; [block] a block ID of the
// mod's own, from 176 up to the game's last, 4095 (beyond it, the line becomes
// an item's); [game block] and [game item] IDs the game holds, as renames name.
std::string Filled(std::string line, long number, long& nextBlock) {
    if (line.find("[block]") != std::string::npos) {
        if (nextBlock > 4095) line = u8"item,红宝石{},{},ruby";
        else line.replace(line.find("[block]"), 7, std::to_string(nextBlock++));
    }
    for (std::size_t at; (at = line.find("[game block]")) != std::string::npos;)
        line.replace(at, 12, std::to_string(1 + number % 150));
    for (std::size_t at; (at = line.find("[game item]")) != std::string::npos;)
        line.replace(at, 11, std::to_string(256 + number % 150));
    for (std::size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, std::to_string(number));
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_benchmark ZENTAVO-LINE [LINES] [WORK-DIR]\n");
        return 2;
    }
    const std::string program = argv[1];
    const long lines = argc > 2 ? std::atol(argv[2]) : 1000000;
    // A folder of its own: the checker reads the .qova files beside the one it is given.
    std::string dir = std::string(argc > 3 ? argv[3] : "/tmp") + "/zentavo-bench-XXXXXX";
    if (!mkdtemp(dir.data())) return 2;
    const std::string path = dir + "/zentavo-bench.qova", outPath = dir + "/zentavo-bench-check.out";

    std::string text = u8"tool material,RUBY,2,500,7.0,3,10\narmor material,RUBYARMOR,33,3,8,6,3,10\n"
                       u8"furnace,红宝石熔炉,601,10.0,true,true,side,top,front,front_on\n"
                       u8"tool,红宝石镐,3999,ruby_pickaxe,pickaxe,RUBY\n";
    long nextBlock = 176;
    for (long line = 0; line < lines - 4; ++line)
        text += Filled(kLines[line % (sizeof kLines / sizeof kLines[0])], 10000 + line, nextBlock) + "\n";
    if (!bench::WriteFile(path, text)) return 2;
    std::printf("%ld lines, %.1f MB of UTF-8\n", lines, text.size() / 1e6);

    const bench::Run check = bench::Best({program, "--check", path}, "/dev/null", outPath);
    const bench::Run awk = bench::Best({"awk", "-F,", "{n+=NF} END{print n}", path}, "/dev/null", outPath);
    std::printf("zentavo-line --check %.2f s, %ld KiB peak (status %d); awk %.2f s, %ld KiB peak\n", check.seconds,
                check.peakKiB, check.status, awk.seconds, awk.peakKiB);
    std::printf("time against awk: %.2fx   peak memory against the input: %.2fx\n", check.seconds / awk.seconds,
                check.peakKiB / (text.size() / 1024.0));
    std::remove(path.c_str());
    std::remove(outPath.c_str());
    rmdir(dir.c_str());
    return 0;
}
