#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp936.h"
#include "MemoryFileSystem.h"
#include "OpenDocuments.h"
#include "Queries.h"
#include "Workspace.h"

namespace {

// Each kind's help text has the same paragraphs in both languages, so that a value's own paragraph is the
// same one whichever language asks.
TEST(Queries, EveryKindsHelpHasTheSameParagraphsInBothLanguages) {
    for (const KindSpec& kind : KindCatalogue) {
        const auto chinese = HelpParagraphs(kind, true), english = HelpParagraphs(kind, false);
        EXPECT_EQ(chinese.size(), english.size()) << kind.keyword;
        for (std::size_t field = 0; field <= static_cast<std::size_t>(kind.slotCount); ++field)
            EXPECT_EQ(FactsOf(kind, field, "", true, nullptr).help.empty(), FactsOf(kind, field, "", false, nullptr).help.empty())
                << kind.keyword << " " << field;
    }
}

// A value's facts: its label, its own lines of the help and no other's, and the game's names of its IDs.
TEST(Queries, AValueIsItsLabelItsOwnHelpAndTheGamesNames) {
    struct Case {
        EntryKind kind;
        std::size_t field;
        const char* value;
        std::string label;
        std::vector<std::string> help;
        std::string gameNames;
    };
    const std::vector<Case> cases = {
        {EntryKind::Block, 3, "rock", "Block material", {"Materials: rock, cloth/wool, dirt/ground, iron/metal, glass, leaves"}, ""},
        {EntryKind::Block, 7, "jade", "Texture file name",
         {"Block textures go in", ".minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > blocks > .png"}, ""},
        {EntryKind::Block, 2, "600", "Block ID", {}, ""},
        {EntryKind::Armor, 6, "hanfu", "Worn texture file name",
         {"Worn textures go in", ".minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > armor > .png",
          "The worn texture is two files: the game adds _2 to the name for leggings and _1 for the rest"},
         ""},
        {EntryKind::CustomCrafting, 2, "w=280 s=287", "The pattern's letters (item IDs, spaces between)",
         {"Example pattern: ' ws'-'w s'-' ws' with its letters set as w=280 s=287"}, "w=Stick, s=String"},
        {EntryKind::FurnaceFuel, 3, "1600", "Burn time",
         {"Working out a burn time:", "    one burning = 10 seconds", "    10 seconds = 200 ticks",
          "    coal = 8 burnings = 80 seconds = 1600 ticks, burn time = 1600"},
         ""},
        {EntryKind::Fuel, 1, "263", "Item/block ID", {}, "Coal"},
    };
    for (const Case& c : cases) {
        const FieldFacts facts = FactsOf(*FindKind(static_cast<int>(c.kind)), c.field, c.value, false, nullptr);
        EXPECT_EQ(facts.label, c.label);
        EXPECT_EQ(facts.help, c.help) << c.label;
        EXPECT_EQ(facts.gameNames, c.gameNames);
    }
    // The keyword: the kind's caption, and all its help.
    const FieldFacts block = FactsOf(*FindKind(1), 0, "", true, nullptr);
    EXPECT_EQ(block.label, u8"方块");
    EXPECT_EQ(block.help.size(), 5u);
    EXPECT_EQ(block.help.back(), u8"里面");
}

// The queries over a folder, with no protocol between: an ID in a list leads to the line that defines it, and
// the ID's definition to every line that names it, in lists and pattern settings too.
TEST(Queries, IdsInListsAndSettingsLeadToTheirDefinitionsAndBack) {
    MemoryFileSystem files;
    files.folders = {"/q"};
    files.byPath["/q/a.qova"] = "item,Gem,600,gem\nblock,Ore,601,rock,3,5,0,ore,,\n";
    files.byPath["/q/b.qova"] = "shapeless crafting,334-600-600,264,1\ncustom crafting,' ws',w=280 s=600,264,1\nworldgen,601,5,60,10,8,0\n";
    Workspace workspace(files);
    workspace.Documents().OpenFolder(std::string("/q"), std::nullopt, false);
    const OpenDocuments& documents = workspace.Documents();
    const std::size_t a = *documents.Find("/q/a.qova"), b = *documents.Find("/q/b.qova");
    const DocumentQueries queries(documents);
    const auto spans = [&](const std::vector<DocumentSpan>& found) {
        std::vector<std::string> out;
        for (const DocumentSpan& span : found)
            out.push_back(std::to_string(span.document) + ":" + std::to_string(span.line) + ":" + std::to_string(span.from) + "-" +
                          std::to_string(span.to));
        return out;
    };
    const std::string itemId = std::to_string(a) + ":0:9-12";
    // "600" in the list, at its second ID, and in the settings.
    EXPECT_EQ(spans(queries.Definitions(b, {0, 24})), std::vector<std::string>{itemId});
    EXPECT_EQ(spans(queries.Definitions(b, {1, 33})), std::vector<std::string>{itemId});
    EXPECT_TRUE(queries.Definitions(b, {0, 19}).empty());  // 334 is the game's
    // From the item's ID: the list (once, though it names 600 twice) and the settings; from the block's: the worldgen line.
    EXPECT_EQ(queries.Uses(a, {0, 10}).size(), 2u);
    EXPECT_EQ(spans(queries.Uses(a, {1, 11})), std::vector<std::string>{std::to_string(b) + ":2:9-12"});
    // What the settings' value is: its label, the game's names, and the line that defines 600.
    const std::optional<ValueAnswer> settings = queries.WhatIs(b, {1, 33});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->field, 2u);
    EXPECT_EQ(settings->facts.gameNames, "w=Stick, s=600?");
    ASSERT_TRUE(settings->definedAt);
    EXPECT_EQ(settings->definingLine, "item,Gem,600,gem");
    // Only names that a rename changes are renamed.
    EXPECT_FALSE(queries.Rename(a, {0, 10}, "700"));
}

}  // namespace
