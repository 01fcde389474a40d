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
};

// A block or an item (blocks are items too) of the game, or nullptr.
const GameThing* GameBlock(std::int64_t id);
const GameThing* GameItem(std::int64_t id);

// Whether the game's block IDs hold an ID, in both 1.6.4 and 1.7.10 (0 to 159,
// 170 to 173), in 1.7.10 alone (160 to 164, 174, 175), or not at all.
enum class GameBlockSlot { Free, TakenInBoth, TakenIn17, BeyondTheGame };
GameBlockSlot BlockSlotOf(std::int64_t id);
// The highest block ID the game has room for.
constexpr std::int64_t kLastBlockId = 4095;

// The game's names of the IDs a value holds (one ID, or IDs joined by -),
// as the table says: "diamond", or "leather, paper"; empty when it knows none.
enum class GameTable;
std::string GameNamesOf(GameTable table, std::string_view value);

// Blocks and items whose number, name or shown name is the query (in any
// case) or, for names, starts with it; blocks first, at most limit of them.
std::vector<const GameThing*> FindGameThings(std::string_view query, std::size_t limit = 20);
