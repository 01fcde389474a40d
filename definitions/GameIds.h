#pragma once

// The game's own blocks and items (Minecraft 1.7.10, from minecraft-data; see
// GameIds.inc), for what a line's IDs mean: a block ID the game holds is a
// slot taken, and an ID is shown with the game's name for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GameThing {
    int id;
    const char* name;   // stone
    const char* shown;  // Stone, as the game shows it
    const char* keys;   // tile.stone.name: the game's translation keys of that name, several joined by |
};

// A block or an item (blocks are items too) of the game, or nullptr.
const GameThing* GameBlock(std::int64_t id);
const GameThing* GameItem(std::int64_t id);

// Whether the game's block IDs hold an ID, in both 1.6.4 and 1.7.10 (0 to 159,
// 170 to 173), in 1.7.10 alone (160 to 164, 174, 175), or not at all.
enum class GameBlockSlot { Free, TakenInBoth, TakenIn17, BeyondTheGame };
GameBlockSlot BlockSlotOf(std::int64_t id);
// Whether the game holds a block, or an item (blocks below 256 are items too), of a number: as GameBlock and
// GameItem, without a search.
bool GameHoldsBlock(std::int64_t id);
bool GameHoldsItem(std::int64_t id);
// The highest block ID the game has room for.
constexpr std::int64_t kLastBlockId = 4095;

// Each ID a value holds (one ID, or a list of IDs joined by -, read as the
// checker reads lists) with the game's block or item of that number, nullptr
// where the game has none; empty when the value is no ID or list of IDs.
enum class GameTable;
struct GameIdOf {
    std::string_view id;
    const GameThing* thing = nullptr;
};
std::vector<GameIdOf> GameThingsOf(GameTable table, std::string_view value);
// The game's names of them, as NameOfThing gives them (Chinese where chinese
// names are given and hold them): "Diamond", or "Leather, Paper", an ID the
// game lacks as "4000?"; empty when it knows none of them. Code page 936.
class GameNames;
std::string GameNamesOf(GameTable table, std::string_view value, const GameNames* chinese);
// The same for a field's value as its rule reads it: a pattern's settings too ("w=Stick, s=String").
struct FieldRule;
std::string GameNamesIn(const FieldRule& rule, std::string_view value, const GameNames* chinese);

// Blocks and items whose number, name, shown name or Chinese name (where
// chinese names are given; the query then in code page 936) is the query (in
// any case) or, for names, starts with it; blocks first, at most limit of them.
std::vector<const GameThing*> FindGameThings(std::string_view query, const GameNames* chinese, std::size_t limit = 20);
