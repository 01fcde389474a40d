/*
 * Holds the catalogue of definition kinds to a second, hand-written copy and to the rules that
 * other code leans on. Expected lists the rows in catalogue order, and CatalogueRow compares them
 * index by index; the remaining tests check the lookups by kind and by button, the window's
 * resource identifiers, the English texts and the slot labels. Plain literals here are compiled as
 * code page 936, like the catalogue's, so a few checks use raw bytes or byte lengths to notice if
 * both were compiled differently. A changed caption, label, help text or button must be changed in
 * Expected too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "KindCatalogue.h"
// The window's own identifiers, which the catalogue holds as plain numbers.
#include "resource.h"

namespace {

// What the window must show for each kind, written out whole so that a
// changed byte in any catalogue text fails here.
struct ExpectedRow {
    // The fields follow the catalogue row, except that the number of labels stands for its
    // slotCount.
    EntryKind kind;
    int buttonId;
    std::string caption;
    std::string keyword;
    std::vector<std::string> labels;
    std::string helpText;
    std::size_t helpBytes;  // length in code page 936
};

// Rows must stay in the catalogue's order, because they are matched by index: row 0 is kind 1 and
// row 21 is kind 22. Button identifiers don't follow that order; kind 6, the record, has button
// 1038. The vector is built on the first call and lives until the program ends, so the reference
// stays good.
const std::vector<ExpectedRow>& Expected() {
    static const std::vector<ExpectedRow> rows = {
        {EntryKind::Block, 1000, "方块", "block",
         {"方块名字", "方块ID", "方块材质", "硬度 X.X", "爆炸抗性 X.X", "光强 X.X（0到1之间）", "材质文件名", "破坏掉落数量（可选）", "掉落的id（可选）"},
         "帮助：\n  可用的材质rock,cloth/wool,dirt/ground,iron/metal,glass,leaves\n  掉落数量有两种定义方式，给定一个数量，或者用#r#随机数量，例如1r3掉落一到三\n  方块文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > blocks > .png\n  里面",
         250},
        {EntryKind::Item, 1001, "物品", "item",
         {"物品名称", "物品ID", "贴图文件名"},
         "帮助：\n  物品贴图文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png\n  里面",
         112},
        {EntryKind::Tool, 1002, "工具", "tool",
         {"工具名称", "工具ID", "工具贴图(图标)文件名", "工具类型", "工具材质"},
         "帮助：\n  工具类型包括pickaxe,hatchet/axe,hoe,shovel/spade,sword\n  工具材质输入自定义的工具材质类型\n  工具贴图(图标)文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png\n  里面",
         210},
        {EntryKind::Armor, 1003, "装备", "armor",
         {"装备名称", "装备ID", "装备贴图(图标)文件名", "装备类型", "装备材质", "装备贴图(穿上)文件名"},
         "帮助：\n  装备类型包括helm,chest,legs,boots\n  装备贴图(穿上)文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > armor > .png\n  里面\n  在编辑装备贴图(穿上)文件名时,裤子和其他类型分成两个文件,裤子贴图文件用装备贴图文件名后面加_2,另一个文件名后面加_1\n  装备贴图(图标)文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png\n  里面",
         382},
        {EntryKind::Food, 1004, "食品", "food",
         {"食物名称", "食物ID", "食物贴图文件名", "生命值", "饱和值 x.x", "能不能喂狗(true或false)"},
         "帮助：\n  食物贴图文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png\n  里面",
         112},
        {EntryKind::Record, 1038, "唱片", "record",
         {"唱片ID", "歌曲名称", "唱片贴图文件名"},
         "帮助：\n  歌曲文件是 歌曲名.ogg 类型的(放入.minecraft/assets/records文件夹内)\n  唱片贴图文件放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png\n  里面",
         182},
        {EntryKind::Worldgen, 1036, "自然形成方块", "worldgen",
         {"方块ID", "最低层数", "最高层数", "稀有度", "矿脉规模数", "维度"},
         "帮助：\n  维度包括-1(末影界),0(自然界),1(地狱)",
         45},
        {EntryKind::ToolMaterial, 1033, "工具材料", "tool material",
         {"工具材料名称", "收获水平", "最大使用值", "效率 X.X", "损害", "迷住能力"},
         "帮助：\n  ", 9},
        {EntryKind::ArmorMaterial, 1034, "装备材料", "armor material",
         {"装备材料名称", "耐久度", "头盔防御力", "胸甲防御力", "裤腿防御力", "鞋子防御力", "迷住能力"},
         "帮助：\n  ", 9},
        {EntryKind::Smelting, 1008, "普通熔炉配方", "smelting",
         {"燃烧的物品ID", "产品ID", "产品数量", "经验值 X.X"},
         "帮助：\n  ", 9},
        {EntryKind::Fuel, 1006, "普通燃料", "fuel",
         {"物品/方块ID", "燃烧时间"},
         "帮助：\n  燃烧时间计算:\n      一次燃烧 = 10秒\n      10秒 = 200 TIC\n      煤炭 = 8个燃烧 = 80秒 = 1600 TIC , 燃烧时间 = 1600",
         122},
        {EntryKind::Crafting, 1031, "新工具合成公式", "crafting",
         {"工具名称", "合成材料ID", "工具类型"},
         "帮助：\n  工具类型包括pickaxe,hatchet/axe,hoe,shovel/spade,sword",
         63},
        {EntryKind::CustomCrafting, 1032, "新合成公式", "custom crafting",
         {"公式列表", "列表里的变量值(物品ID,空格隔开)", "产品ID", "产品数量"},
         "帮助：\n  合成公式列表范例:' ws'-'w s'-' ws' 公式列表里的变量设置w=280 s=287",
         75},
        {EntryKind::ShapelessCrafting, 1035, "模糊新合成公式", "shapeless crafting",
         {"公式列表(直接用物品ID来写)", "产品ID", "产品数量"},
         "帮助：\n  公式列表用-连接,范例 书\n    334-339-339-339",
         52},
        {EntryKind::LootAdd, 1037, "地图战利品添加", "loot add",
         {"箱子名称", "物品/方块ID", "最低数量", "最高数量", "出现率"},
         "帮助：\n  现有的物品里面选,钻石的值为1到3出现率3",
         47},
        {EntryKind::BlockRename, 1040, "方块名字重定义", "bno",
         {"方块ID", "新的名字"},
         "帮助：\n  修改在游戏中已存在的方块名字",
         37},
        {EntryKind::Furnace, 1009, "自定义熔炉", "furnace",
         {"熔炉名称", "熔炉ID", "一次生产时间 X.X", "是否用独立的配方(true或false)", "是否能加普通燃料(true或false)", "边面材质文件名", "上下材质文件名", "前面材质文件名", "前面工作时的材质文件名"},
         "帮助：\n  普通熔炉的生产时间为10.0\n  自定义熔炉的界面材质文件必须用 熔炉名称.png 并且放在 \n  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/gui/furnacename.png \n  里面\n  熔炉外面材质放在\n  .minecraft/mods/QOVA vX.Y.Z.zip/assets/qova/textures/blocks/\n  里面",
         261},
        {EntryKind::FurnaceFuel, 1005, "自定义熔炉燃料", "furnace fuel",
         {"熔炉名称", "方块/物品ID", "燃烧时间"},
         "帮助：\n  这个燃料只能用在自定义熔炉里面\n燃烧时间计算:\n      一次燃烧 = 10秒\n      10秒 = 200 TIC\n      煤炭 = 8个燃烧 = 80秒 = 1600 TIC , 燃烧时间 = 1600",
         153},
        {EntryKind::FurnaceRecipe, 1007, "自定义熔炉配方", "furnace recipe",
         {"熔炉名称", "输入物品/方块ID", "输出物品/方块ID", "输出数量", "经验值 X.X"},
         "帮助：\n  这个配方只能用在自定义熔炉里面",
         39},
        {EntryKind::ItemRename, 1053, "物品名字重定义", "ino",
         {"物品ID", "新的名字"},
         "帮助：\n  修改在游戏中已存在的物品名字",
         37},
        {EntryKind::BlockRetexture, 1054, "方块贴图重定义", "bto",
         {"方块ID", "新的贴图名字"},
         "帮助：\n  修改在游戏中已存在的方块贴图,放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > blocks > .png files",
         129},
        {EntryKind::ItemRetexture, 1055, "物品贴图重定义", "ito",
         {"物品ID", "新的贴图名字"},
         "帮助：\n  修改在游戏中已存在的物品贴图,放在\n  .minecraft > mods > QOVA vX.Y.Z.zip > assets > qova > textures > items > .png files",
         128},
    };
    return rows;
}

// The parameter is an index from 0, not a kind number.
class CatalogueRow : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueRow, MatchesTheKindTable) {
    const ExpectedRow& want = Expected()[GetParam()];
    const KindSpec& row = KindCatalogue[GetParam()];
    EXPECT_EQ(row.kind, want.kind);
    EXPECT_EQ(row.buttonId, want.buttonId);
    EXPECT_EQ(std::string(row.caption), want.caption);
    EXPECT_EQ(std::string(row.keyword), want.keyword);
    // Stops the test on a mismatch, because the loop below uses slotCount to index the expected
    // labels.
    ASSERT_EQ(row.slotCount, static_cast<int>(want.labels.size()));
    // SlotLabel counts slots from 1, while the expected labels count from 0.
    for (int slot = 1; slot <= row.slotCount; ++slot)
        EXPECT_EQ(std::string(SlotLabel(row, slot)), want.labels[slot - 1]) << "slot " << slot;
    EXPECT_EQ(std::string(row.helpText), want.helpText);
    // The comparison above would still pass if both texts were compiled in another encoding; the
    // length would not. The shortest help has three two-byte characters, a line end and two
    // spaces, 3 * 2 + 1 + 2 = 9 bytes, where UTF-8 would need 12.
    EXPECT_EQ(std::strlen(row.helpText), want.helpBytes);
}

// Test names count from 1, so Kind17 is index 16, the furnace.
INSTANTIATE_TEST_SUITE_P(AllKinds, CatalogueRow, ::testing::Range(0, kKindCount),
                         [](const auto& info) { return "Kind" + std::to_string(info.param + 1); });

TEST(Catalogue, TextsAreCodePage936Bytes) {
    // "方块" is B7 BD BF E9 in code page 936; UTF-8 would be six bytes.
    EXPECT_EQ(std::string(KindCatalogue[0].caption), std::string("\xB7\xBD\xBF\xE9"));
    // Full-width parentheses of the remark label: A3A8 ... A3A9.
    EXPECT_EQ(std::string(kRemarkSlotLabel), std::string("\xB1\xB8\xD7\xA2\xA3\xA8\xBF\xC9\xD1\xA1\xA3\xA9"));
    // Written as bytes, so that a build that compiled the texts some other way fails here.
    EXPECT_EQ(std::string(kUnusedSlotLabel), std::string("\xB2\xBB\xD3\xC3\xCC\xEE"));
    // The last of the four labels that are compared with bytes, not with a literal that would
    // change along with the catalogue's.
    EXPECT_EQ(std::string(kOutputLabel), std::string("\xB2\xFA\xC9\xFA\xB5\xC4\xB4\xFA\xC2\xEB"));
}

// These rules let other code index the table without searching: a kind's row is at its number less
// one, and its labels fill the first slotCount places without a gap.
TEST(Catalogue, Invariants) {
    std::set<int> buttons;
    for (int k = 1; k <= kKindCount; ++k) {
        const KindSpec& row = KindCatalogue[k - 1];
        // Inserting or moving a row without renumbering the kinds fails here.
        EXPECT_EQ(row.kind, k);
        buttons.insert(row.buttonId);
        EXPECT_GE(row.slotCount, 2);
        EXPECT_LE(row.slotCount, kMaxParameterSlots);
        for (int slot = 1; slot <= kMaxParameterSlots; ++slot) {
            const bool used = slot <= row.slotCount;
            // An unused slot holds a null pointer in the table. The text shown for it comes from
            // SlotLabel, so the row must not store that text itself, which the check below makes
            // sure of.
            ASSERT_EQ(row.slotLabels[slot - 1] != nullptr, used) << "kind " << k << " slot " << slot;
            if (used) {
                EXPECT_STRNE(row.slotLabels[slot - 1], kUnusedSlotLabel);
            }
        }
        const std::string help = row.helpText;
        // Each help text opens with the same heading line.
        EXPECT_EQ(help.rfind("帮助：\n", 0), 0u) << "kind " << k;
        EXPECT_NE(help.back(), '\n') << "kind " << k;
        // Line ends in the catalogue are bare LF.
        EXPECT_EQ(help.find('\r'), std::string::npos);
        // This searches bytes, not characters. In code page 936 the second byte of a character can
        // be 0x5C, the backslash, so a help text with such a character fails here too, even with
        // no backslash typed.
        EXPECT_EQ(help.find('\\'), std::string::npos);
    }
    // A set keeps one of each number, so its size reaches kKindCount only if no two kinds share a
    // button.
    EXPECT_EQ(buttons.size(), static_cast<std::size_t>(kKindCount));
}

// Both neighbours of the range, 0 and 23, give null, and so do the extremes of int, where
// arithmetic on the number could overflow. 1000 is the block's button, which must not pass as a
// kind.
TEST(Catalogue, FindKindCoversExactlyOneToTwentyTwo) {
    for (int k = 1; k <= kKindCount; ++k) {
        ASSERT_NE(FindKind(k), nullptr);
        EXPECT_EQ(FindKind(k)->kind, k);
    }
    for (int k : {0, 23, -1, -22, 1000, INT32_MIN, INT32_MAX}) EXPECT_EQ(FindKind(k), nullptr) << k;
}

// Looks each button up from the expected rows, then tries numbers that belong to no kind. Among
// those are 1, 2 and 22, which are kind numbers and must not be taken for buttons.
TEST(Catalogue, FindKindByButton) {
    for (const ExpectedRow& want : Expected()) {
        const KindSpec* row = FindKindByButton(want.buttonId);
        ASSERT_NE(row, nullptr) << want.buttonId;
        EXPECT_EQ(row->kind, want.kind);
    }
    // Button 1009 picks the furnace, not a kind numbered 10.
    EXPECT_EQ(FindKindByButton(1009)->kind, EntryKind::Furnace);
    // The generate button, an edit box, a label and unrelated numbers.
    for (int id : {1039, 1010, 1020, 1052, 1056, 0, -1, 1, 2, 22}) EXPECT_EQ(FindKindByButton(id), nullptr) << id;
}

// Expected holds the button identifiers as numbers; this table ties the same kinds to the names in
// resource.h. Renumbering a button there without changing the catalogue fails here.
TEST(Catalogue, ButtonIdsAreTheWindowsResources) {
    const std::vector<std::pair<EntryKind, int>> window = {
        {EntryKind::Block, IDC_SELECT_BLOCK}, {EntryKind::Item, IDC_SELECT_ITEM}, {EntryKind::Tool, IDC_SELECT_TOOL},
        {EntryKind::Armor, IDC_SELECT_ARMOR}, {EntryKind::Food, IDC_SELECT_FOOD},
        {EntryKind::FurnaceFuel, IDC_SELECT_FURNACE_FUEL}, {EntryKind::Fuel, IDC_SELECT_FUEL},
        {EntryKind::FurnaceRecipe, IDC_SELECT_FURNACE_RECIPE}, {EntryKind::Smelting, IDC_SELECT_SMELTING},
        {EntryKind::Furnace, IDC_SELECT_FURNACE}, {EntryKind::Crafting, IDC_SELECT_CRAFTING},
        {EntryKind::CustomCrafting, IDC_SELECT_CUSTOM_CRAFTING}, {EntryKind::ToolMaterial, IDC_SELECT_TOOL_MATERIAL},
        {EntryKind::ArmorMaterial, IDC_SELECT_ARMOR_MATERIAL},
        {EntryKind::ShapelessCrafting, IDC_SELECT_SHAPELESS_CRAFTING}, {EntryKind::Worldgen, IDC_SELECT_WORLDGEN},
        {EntryKind::LootAdd, IDC_SELECT_LOOT_ADD}, {EntryKind::Record, IDC_SELECT_RECORD},
        {EntryKind::BlockRename, IDC_SELECT_BLOCK_RENAME}, {EntryKind::ItemRename, IDC_SELECT_ITEM_RENAME},
        {EntryKind::BlockRetexture, IDC_SELECT_BLOCK_RETEXTURE}, {EntryKind::ItemRetexture, IDC_SELECT_ITEM_RETEXTURE}};
    // Without this, a kind added to the catalogue but not to the list above would go unchecked.
    ASSERT_EQ(window.size(), KindCatalogue.size());
    for (const auto& [kind, id] : window) EXPECT_EQ(FindKind(kind)->buttonId, id) << static_cast<int>(kind);
}

// The English labels follow the same layout as the Chinese ones: present for the slots a kind
// uses, null after them. Names and labels must be plain ASCII; of the help text only the opening
// is checked.
TEST(Catalogue, EveryKindHasItsEnglishBesideItsChinese) {
    const auto ascii = [](const char* text) {
        // Where char is signed, a byte such as 0xB7 is negative and would never compare as 0x80 or
        // more, hence the cast to unsigned char.
        for (; *text; ++text)
            if (static_cast<unsigned char>(*text) >= 0x80) return false;
        return true;
    };
    for (const KindSpec& row : KindCatalogue) {
        // Must stop the test when null, because the next check walks the string.
        ASSERT_NE(row.english.name, nullptr) << row.kind;
        EXPECT_TRUE(ascii(row.english.name)) << row.kind;
        EXPECT_EQ(std::string(row.english.help).rfind("Help:\n", 0), 0u) << row.kind;
        for (int slot = 0; slot < kMaxParameterSlots; ++slot) {
            if (slot < row.slotCount) {
                // An assertion for the same reason: the label is read straight after.
                ASSERT_NE(row.english.labels[slot], nullptr) << row.kind << " " << slot;
                EXPECT_TRUE(ascii(row.english.labels[slot])) << row.english.labels[slot];
            } else {
                EXPECT_EQ(row.english.labels[slot], nullptr) << row.kind << " " << slot;
            }
        }
    }
    // Names that tell the furnace's fuel from its recipe.
    EXPECT_STREQ(FindKind(EntryKind::FurnaceFuel)->english.name, "Custom furnace fuel");
    EXPECT_STREQ(FindKind(EntryKind::FurnaceRecipe)->english.name, "Custom furnace recipe");
    // Index 3 is the fourth slot, since this array counts from 0.
    EXPECT_STREQ(FindKind(EntryKind::Block)->english.labels[3], "Hardness X.X");
}

// SlotLabel answers for slots 1 to 10: the kind's own label, then the text for an unused slot up
// to 9, then the remark at 10. An item uses three slots, so 4 to 9 are unused.
TEST(Catalogue, SlotLabelOfUnusedSlotsAndRemark) {
    const KindSpec& item = *FindKind(EntryKind::Item);
    for (int slot = 4; slot <= 9; ++slot) EXPECT_STREQ(SlotLabel(item, slot), "不用填") << slot;
    EXPECT_STREQ(SlotLabel(item, 10), "备注（可选）");

    // These two kinds use all nine parameter slots, so the text for an unused slot must not turn
    // up.
    for (int kind : {EntryKind::Block, EntryKind::Furnace}) {
        for (int slot = 1; slot <= 9; ++slot) EXPECT_STRNE(SlotLabel(*FindKind(kind), slot), "不用填");
    }

    // Kinds with two slots, the fewest a row may have, so the unused ones begin at 3.
    for (int kind : {EntryKind::Fuel, EntryKind::BlockRename, EntryKind::ItemRename, EntryKind::BlockRetexture, EntryKind::ItemRetexture}) {
        const KindSpec& row = *FindKind(kind);
        for (int slot = 3; slot <= 9; ++slot) EXPECT_STREQ(SlotLabel(row, slot), "不用填") << kind;
        EXPECT_STREQ(SlotLabel(row, 10), "备注（可选）");
    }
    // Just outside 1 to 10 there is no label for any kind, and a caller gets null instead of a
    // text.
    for (const KindSpec& row : KindCatalogue) {
        EXPECT_EQ(SlotLabel(row, 0), nullptr);
        EXPECT_EQ(SlotLabel(row, 11), nullptr);
    }
}

}  // namespace
