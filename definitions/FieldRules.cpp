#include "FieldRules.h"

namespace {

// The forms a field takes, as short names for the table. Whole numbers are
// the game's int parameters: IDs (Block, Item and their kin take an int), counts
// (ItemStack's stack size), and the rest named in the table below.
constexpr FieldRule Text{FieldForm::Text};
constexpr FieldRule Id{FieldForm::WholeNumber};
constexpr FieldRule Whole{FieldForm::WholeNumber};
constexpr FieldRule Count{FieldForm::WholeNumber, false, nullptr, NumberBound::AtLeastOne};
constexpr FieldRule CountOrNone{FieldForm::WholeNumber, false, nullptr, NumberBound::AtLeastZero};
constexpr FieldRule Decimal{FieldForm::Decimal};
constexpr FieldRule TrueFalse{FieldForm::TrueFalse};
constexpr FieldRule DropCount{FieldForm::DropCount, true};
constexpr FieldRule Pattern{FieldForm::CraftingPattern};
constexpr FieldRule Settings{FieldForm::PatternSettings};
constexpr FieldRule IdList{FieldForm::IdList};
constexpr FieldRule Song{FieldForm::SongName, false, nullptr, NumberBound::None, FieldLink::None, GameTable::None,
                         FieldAsset::Song};
// Block.setLightValue(float): a fraction of the brightest light.
constexpr FieldRule Light{FieldForm::Decimal, false, nullptr, NumberBound::ZeroToOne};
constexpr FieldRule WornTexture{FieldForm::WornTexture, false, nullptr, NumberBound::None, FieldLink::None, GameTable::None,
                                FieldAsset::ArmorTexture};
constexpr FieldRule Material{FieldForm::OneOf, false, "rock cloth/wool dirt/ground iron/metal glass leaves"};
constexpr FieldRule ToolType{FieldForm::OneOf, false, "pickaxe hatchet/axe hoe shovel/spade sword"};
constexpr FieldRule ArmorType{FieldForm::OneOf, false, "helm chest legs boots"};
// The world's dimension ID, an int, of the three worlds the help text names.
constexpr FieldRule Dimension{FieldForm::WholeNumber, false, "-1 0 1"};
// The chests whose loot the game fills (its ChestGenHooks names).
constexpr FieldRule Chest{FieldForm::ChestName, false,
                          "dungeonChest mineshaftCorridor pyramidDesertyChest pyramidJungleChest pyramidJungleDispenser "
                          "strongholdCorridor strongholdLibrary strongholdCrossing villageBlacksmith bonusChest"};
// Worldgen: veins per chunk and blocks per vein (WorldGenMinable(int, int)), between two heights (ints) of a world
// 256 blocks high.
constexpr FieldRule Rarity{FieldForm::WholeNumber, false, nullptr, NumberBound::AtLeastZero};
constexpr FieldRule Layer{FieldForm::WholeNumber, false, nullptr, NumberBound::Layer};
// WeightedRandomChestContent's weight: an int, and 0 is never drawn.
constexpr FieldRule Rate{FieldForm::WholeNumber, false, nullptr, NumberBound::Rate};

constexpr FieldRule Linked(FieldRule rule, FieldLink link) {
    rule.link = link;
    return rule;
}
constexpr FieldRule Optional(FieldRule rule) {
    rule.optional = true;
    return rule;
}

constexpr FieldRule OfGame(FieldRule rule, GameTable table) {
    rule.game = table;
    return rule;
}

constexpr FieldRule Names(FieldRule rule, FieldAsset asset) {
    rule.asset = asset;
    return rule;
}

constexpr FieldRule BlockTexture = Names(Text, FieldAsset::BlockTexture);
constexpr FieldRule ItemTexture = Names(Text, FieldAsset::ItemTexture);
constexpr FieldRule BlockRef = OfGame(Id, GameTable::Blocks);
constexpr FieldRule ItemRef = OfGame(Id, GameTable::Items);
constexpr FieldRule BlockId = Linked(BlockRef, FieldLink::DefinesBlockId);
constexpr FieldRule ItemId = Linked(ItemRef, FieldLink::DefinesItemId);
constexpr FieldRule NamedBlock = Linked(BlockRef, FieldLink::NamesBlockId);
constexpr FieldRule NamedItem = Linked(ItemRef, FieldLink::NamesItemId);
constexpr FieldRule ItemList = Linked(OfGame(IdList, GameTable::Items), FieldLink::NamesItemId);
// Every ID a recipe, a fuel or loot names: an item of the game, or of the files.
constexpr FieldRule ItemUse = NamedItem;
constexpr FieldRule ItemSettings = Linked(OfGame(Settings, GameTable::Items), FieldLink::NamesItemId);
constexpr FieldRule FurnaceName = Linked(Text, FieldLink::NamesFurnace);

// clang-format off
// Readers, after the game's calls: Block(int id, Material) with setHardness(float), setResistance(float) and
// setLightValue(float); Item(int id); ItemFood(int id, int heal, float saturation, boolean wolves);
// EnumHelper.addToolMaterial(String, int harvestLevel, int maxUses, float efficiency, float damage, int enchantability);
// EnumHelper.addArmorMaterial(String, int durability, int[] reductions, int enchantability);
// GameRegistry.addSmelting(int id, ItemStack, float xp); IFuelHandler's burn time, an int;
// WeightedRandomChestContent(ItemStack, int min, int max, int weight); a custom furnace's time of one run, a decimal
// as its label ("X.X") and its help text ("10.0") say, and its burn times as the game's furnace keeps them, ints.
// true or false: Boolean.parseBoolean.
const std::array<KindRules, kKindCount> kRules = {{
    {EntryKind::Block,            {Text, BlockId, Material, Decimal, Decimal, Light, BlockTexture, DropCount, Optional(ItemUse)}, {}},
    {EntryKind::Item,             {Text, ItemId, ItemTexture}, {}},
    {EntryKind::Tool,             {Linked(Text, FieldLink::DefinesToolName), ItemId, ItemTexture, ToolType,
                                   Linked(Text, FieldLink::NamesToolMaterial)}, {}},
    {EntryKind::Armor,            {Text, ItemId, ItemTexture, ArmorType, Linked(Text, FieldLink::NamesArmorMaterial), WornTexture}, {}},
    {EntryKind::Food,             {Text, ItemId, ItemTexture, Whole, Decimal, TrueFalse}, {}},
    {EntryKind::Record,           {ItemId, Song, ItemTexture}, {}},
    {EntryKind::Worldgen,         {NamedBlock, Layer, Layer, Rarity, Whole, Dimension}, {2, 3}},
    {EntryKind::ToolMaterial,     {Linked(Text, FieldLink::DefinesToolMaterial), Whole, Whole, Decimal, Decimal, Whole}, {}},
    {EntryKind::ArmorMaterial,    {Linked(Text, FieldLink::DefinesArmorMaterial), Whole, Whole, Whole, Whole, Whole, Whole}, {}},
    {EntryKind::Smelting,         {NamedItem, NamedItem, Count, Decimal}, {}},
    {EntryKind::Fuel,             {ItemUse, Whole}, {}},
    {EntryKind::Crafting,         {Linked(Text, FieldLink::NamesToolName), ItemUse, ToolType}, {}},
    {EntryKind::CustomCrafting,   {Pattern, ItemSettings, ItemUse, Count}, {}},
    {EntryKind::ShapelessCrafting, {ItemList, ItemUse, Count}, {}},
    {EntryKind::LootAdd,          {Chest, ItemUse, CountOrNone, Count, Rate}, {3, 4}},
    {EntryKind::BlockRename,      {NamedBlock, Text}, {}},
    {EntryKind::Furnace,          {Names(Linked(Text, FieldLink::DefinesFurnace), FieldAsset::GuiTexture), BlockId, Decimal,
                                   TrueFalse, TrueFalse, BlockTexture, BlockTexture, BlockTexture, BlockTexture}, {}},
    {EntryKind::FurnaceFuel,      {FurnaceName, ItemUse, Whole}, {}},
    {EntryKind::FurnaceRecipe,    {FurnaceName, NamedItem, NamedItem, Count, Decimal}, {}},
    {EntryKind::ItemRename,       {NamedItem, Text}, {}},
    {EntryKind::BlockRetexture,   {NamedBlock, BlockTexture}, {}},
    {EntryKind::ItemRetexture,    {NamedItem, ItemTexture}, {}},
}};
// clang-format on

}  // namespace

const KindRules& RulesOf(EntryKind kind) { return kRules[static_cast<std::size_t>(kind) - 1]; }
