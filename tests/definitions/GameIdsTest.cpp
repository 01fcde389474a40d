#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "FieldRules.h"
#include "GameIds.h"

namespace {

TEST(GameIds, TheTableHoldsTheGamesBlocksAndItemsOf1710) {
    ASSERT_NE(GameBlock(1), nullptr);
    EXPECT_STREQ(GameBlock(1)->name, "stone");
    EXPECT_STREQ(GameItem(264)->name, "diamond");
    EXPECT_STREQ(GameItem(280)->name, "stick");
    EXPECT_STREQ(GameItem(1)->name, "stone");  // a block is an item too
    // What came with 1.8 is left out.
    for (int id = 165; id <= 169; ++id) EXPECT_EQ(GameBlock(id), nullptr) << id;
    EXPECT_EQ(GameItem(425), nullptr);
    EXPECT_EQ(GameItem(100000), nullptr);
}

TEST(GameIds, SlotsAndNames) {
    EXPECT_EQ(BlockSlotOf(1), GameBlockSlot::TakenInBoth);
    EXPECT_EQ(BlockSlotOf(172), GameBlockSlot::TakenInBoth);
    EXPECT_EQ(BlockSlotOf(160), GameBlockSlot::TakenIn17);
    EXPECT_EQ(BlockSlotOf(175), GameBlockSlot::TakenIn17);
    EXPECT_EQ(BlockSlotOf(600), GameBlockSlot::Free);
    EXPECT_EQ(BlockSlotOf(4096), GameBlockSlot::BeyondTheGame);
    // Both sides of every edge of the game's block slots.
    const struct {
        std::int64_t id;
        GameBlockSlot slot;
    } edges[] = {
        {0, GameBlockSlot::TakenInBoth},    {159, GameBlockSlot::TakenInBoth}, {160, GameBlockSlot::TakenIn17},
        {164, GameBlockSlot::TakenIn17},    {165, GameBlockSlot::Free},        {169, GameBlockSlot::Free},
        {170, GameBlockSlot::TakenInBoth},  {173, GameBlockSlot::TakenInBoth}, {174, GameBlockSlot::TakenIn17},
        {175, GameBlockSlot::TakenIn17},    {176, GameBlockSlot::Free},        {4095, GameBlockSlot::Free},
        {4096, GameBlockSlot::BeyondTheGame},
    };
    for (const auto& edge : edges) EXPECT_EQ(BlockSlotOf(edge.id), edge.slot) << edge.id;
    // The game's own blocks and items at the edges of their tables: a block's ID is an item's below 256.
    EXPECT_STREQ(GameBlock(159)->name, "stained_hardened_clay");
    EXPECT_STREQ(GameBlock(175)->name, "large_flowers");
    EXPECT_EQ(GameBlock(176), nullptr);
    EXPECT_EQ(GameItem(255), nullptr);
    EXPECT_STREQ(GameItem(256)->name, "iron_shovel");
    EXPECT_STREQ(GameItem(2267)->name, "record_wait");
    EXPECT_EQ(GameItem(2268), nullptr);
    EXPECT_EQ(GameNamesOf(GameTable::Items, "334-339", nullptr), "Leather, Paper");
    // A list is named ID by ID, an ID the game lacks among them as itself; a list read as no list, not at all.
    EXPECT_EQ(GameNamesOf(GameTable::Items, "334-99999", nullptr), "Leather, 99999?");
    EXPECT_EQ(GameNamesOf(GameTable::Items, "4000-99999", nullptr), "");
    EXPECT_EQ(GameNamesOf(GameTable::Items, "334-339-339-339-339-339-339-339-339-339", nullptr), "");  // ten: no list
    EXPECT_EQ(GameNamesOf(GameTable::Items, "334--339", nullptr), "");
    EXPECT_EQ(GameNamesOf(GameTable::None, "264", nullptr), "");
    const auto found = FindGameThings("diam", nullptr);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front()->id, 56);  // diamond ore, a block, before the item
    // A block is an item too, under its number: found once.
    const auto ore = FindGameThings("diamond_ore", nullptr);
    EXPECT_EQ(std::count_if(ore.begin(), ore.end(), [](const GameThing* thing) { return thing->id == 56; }), 1);
    EXPECT_EQ(FindGameThings("264", nullptr).front()->id, 264);
}

}  // namespace
