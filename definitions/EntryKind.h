#pragma once

// The 22 kinds of definition line. The numbers are fixed: the window stores
// the chosen number and the composer dispatches on it. The enumerators are
// named as EntryKind::Block and so on, and convert to their numbers.
namespace entry_kind {
enum EntryKind : int {
    None = 0,  // no kind chosen yet; has no row in the catalogue
    Block = 1,
    Item = 2,
    Tool = 3,
    Armor = 4,
    Food = 5,
    Record = 6,
    Worldgen = 7,
    ToolMaterial = 8,
    ArmorMaterial = 9,
    Smelting = 10,
    Fuel = 11,
    Crafting = 12,
    CustomCrafting = 13,
    ShapelessCrafting = 14,
    LootAdd = 15,
    BlockRename = 16,
    Furnace = 17,
    FurnaceFuel = 18,
    FurnaceRecipe = 19,
    ItemRename = 20,
    BlockRetexture = 21,
    ItemRetexture = 22,
};
}  // namespace entry_kind
using entry_kind::EntryKind;

constexpr int kKindCount = 22;
