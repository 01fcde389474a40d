/*
 * Answers what a number or a typed name stands for among the game's own blocks and items. The two
 * constant tables come from including GameIds.inc twice, each time under another macro. Lookups by
 * number search those tables by halves, while the yes-or-no checks use bit tables built from the
 * same rows on first use. The text functions split a value into IDs, look each one up and leave
 * the wording to NameOfThing.
 */
#include "GameIds.h"

#include "Cp936.h"
#include "CraftingPattern.h"
#include "FieldRules.h"
#include "GameNames.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Rows must stand in ascending id order, here and in kItems: Find would miss a row out of place,
// though Held would still report it.
constexpr GameThing kBlocks[] = {
#define GAME_BLOCKS
#include "GameIds.inc"
#undef GAME_BLOCKS
};

constexpr GameThing kItems[] = {
#define GAME_ITEMS
#include "GameIds.inc"
#undef GAME_ITEMS
};

template <std::size_t N>
const GameThing* Find(const GameThing (&table)[N], std::int64_t id) {
    // The search stops at the first id not below the wanted one, so a gap lands on the next row:
    // with ids 1, 2 and 5, asking for 3 reaches 5, and the equality test turns that into nullptr.
    const auto at = std::lower_bound(std::begin(table), std::end(table), id,
                                     [](const GameThing& thing, std::int64_t wanted) { return thing.id < wanted; });
    return at != std::end(table) && at->id == id ? at : nullptr;
}

// Which numbers the tables hold, by number: whether an ID is the game's is asked of every ID a line names.
struct Held {
    static constexpr std::int64_t kSize = 32768;
    std::vector<bool> blocks, items;
    Held() : blocks(kSize), items(kSize) {
        for (const GameThing& block : kBlocks)
            if (block.id < kSize) blocks[static_cast<std::size_t>(block.id)] = true;
        for (const GameThing& item : kItems)
            if (item.id < kSize) items[static_cast<std::size_t>(item.id)] = true;
    }
    static const Held& Tables() {
        static const Held held;
        return held;
    }
};

}  // namespace

bool GameHoldsBlock(std::int64_t id) {
    // The range test has to come first, because indexing a vector<bool> checks no bounds.
    return id >= 0 && id < Held::kSize && Held::Tables().blocks[static_cast<std::size_t>(id)];
}

bool GameHoldsItem(std::int64_t id) {
    if (id < 0 || id >= Held::kSize) return false;
    const Held& held = Held::Tables();
    return held.items[static_cast<std::size_t>(id)] || (id < 256 && held.blocks[static_cast<std::size_t>(id)]);
}

const GameThing* GameBlock(std::int64_t id) { return Find(kBlocks, id); }

const GameThing* GameItem(std::int64_t id) {
    // The item table wins where both tables hold a number; the block is only the fallback, and
    // only below 256.
    if (const GameThing* item = Find(kItems, id)) return item;
    return id < 256 ? GameBlock(id) : nullptr;
}

GameBlockSlot BlockSlotOf(std::int64_t id) {
    if (id > kLastBlockId) return GameBlockSlot::BeyondTheGame;
    if ((id >= 0 && id <= 159) || (id >= 170 && id <= 173)) return GameBlockSlot::TakenInBoth;
    if ((id >= 160 && id <= 164) || id == 174 || id == 175) return GameBlockSlot::TakenIn17;
    // What is left is 165 to 169 and 176 to 4095.
    return GameBlockSlot::Free;
}

// Each id in the result is a view, not a copy, so the text behind value has to outlive it.
std::vector<GameIdOf> GameThingsOf(GameTable table, std::string_view value) {
    std::vector<GameIdOf> found;
    if (table == GameTable::None) return found;
    const IdList list = ParseIdList(value);
    if (!list.wellFormed) return found;
    for (const std::string_view id : list.ids) {
        // More than nine digits become -1, a number meant to match no row, so std::stoll never
        // meets one too large for it.
        const std::int64_t number = id.size() > 9 ? -1 : std::stoll(std::string(id));
        found.push_back({id, table == GameTable::Blocks ? GameBlock(number) : GameItem(number)});
    }
    return found;
}

std::string GameNamesOf(GameTable table, std::string_view value, const GameNames* chinese) {
    std::string names;
    bool known = false;
    for (const GameIdOf& id : GameThingsOf(table, value)) {
        names += (names.empty() ? "" : ", ") + (id.thing ? NameOfThing(*id.thing, chinese) : std::string(id.id) + "?");
        // One known ID is enough to keep the whole list: 264-4000 gives "Diamond, 4000?", while
        // 4000 alone gives an empty string.
        known = known || id.thing;
    }
    return known ? names : std::string();
}

std::vector<const GameThing*> FindGameThings(std::string_view query, const GameNames* chinese, std::size_t limit) {
    std::vector<const GameThing*> found;
    const std::string wanted = AsciiLower(query);
    if (wanted.empty()) return found;
    // Nine digits at most keep std::stoi below within an int; a longer run of digits is compared
    // as a name.
    const bool number = wanted.find_first_not_of("0123456789") == std::string::npos && wanted.size() <= 9;
    // A block is an item too, under the same number: each number once.
    const auto add = [&](const GameThing& thing) {
        // The second pass meets the exact matches again, and this test drops them.
        const bool seen = std::any_of(found.begin(), found.end(), [&](const GameThing* other) { return other->id == thing.id; });
        if (found.size() < limit && !seen) found.push_back(&thing);
    };
    // Exact matches first, then names that start with the query.
    for (const bool exact : {true, false}) {
        for (const auto* table : {&kBlocks[0], &kItems[0]}) {
            // The pointer has lost its array's length, so the length is chosen by which table it
            // points to.
            const std::size_t count = table == kBlocks ? std::size(kBlocks) : std::size(kItems);
            for (std::size_t k = 0; k < count; ++k) {
                const GameThing& thing = table[k];
                const std::string name = AsciiLower(thing.name), shown = AsciiLower(thing.shown);
                const std::optional<std::string> chineseName = chinese ? chinese->Of(thing) : std::nullopt;
                // A numeric query matches by number or whole name, never by prefix. Chinese names
                // are compared with the query as typed, since the second byte of a code page 936
                // character can equal an ASCII capital.
                const bool matches = exact ? (number && thing.id == std::stoi(wanted)) || name == wanted || shown == wanted ||
                                                 (chineseName && *chineseName == query)
                                           : !number && (name.rfind(wanted, 0) == 0 || shown.rfind(wanted, 0) == 0 ||
                                                         (chineseName && chineseName->rfind(query, 0) == 0));
                if (matches) add(thing);
            }
        }
    }
    return found;
}

std::string GameNamesIn(const FieldRule& rule, std::string_view value, const GameNames* chinese) {
    if (rule.form != FieldForm::PatternSettings) return GameNamesOf(rule.game, value, chinese);
    const PatternSettings settings = ParsePatternSettings(value);
    std::string names;
    bool known = false;
    for (const PatternSetting& setting : settings.settings) {
        const std::string id(setting.id);
        // GameNamesOf gives an empty string for an unknown ID, so the question mark is added here:
        // w=280 becomes "w=Stick", w=4000 becomes "w=4000?".
        const std::string name = GameNamesOf(GameTable::Items, id, chinese);
        names += (names.empty() ? "" : ", ") + std::string(1, setting.letter) + "=" + (name.empty() ? id + "?" : name);
        known = known || !name.empty();
    }
    return known ? names : std::string();
}
