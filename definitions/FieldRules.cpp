#include "FieldRules.h"

namespace {

// The forms a field takes, as short names for the table.
constexpr FieldRule Text{FieldForm::Text};
constexpr FieldRule Id{FieldForm::WholeNumber};
constexpr FieldRule Count{FieldForm::WholeNumber, false, nullptr, NumberBound::AtLeastOne};
constexpr FieldRule CountOrNone{FieldForm::WholeNumber, false, nullptr, NumberBound::AtLeastZero};
constexpr FieldRule Number{FieldForm::Number};
constexpr FieldRule TrueFalse{FieldForm::TrueFalse};
constexpr FieldRule DropCount{FieldForm::DropCount, true};
constexpr FieldRule Pattern{FieldForm::CraftingPattern};
constexpr FieldRule Settings{FieldForm::PatternSettings};
constexpr FieldRule IdList{FieldForm::IdList};
constexpr FieldRule Song{FieldForm::SongName, false, nullptr, NumberBound::None, FieldLink::None, GameTable::None,
                         FieldAsset::Song};
constexpr FieldRule Light{FieldForm::Number, false, nullptr, NumberBound::ZeroToOne};
constexpr FieldRule WornTexture{FieldForm::WornTexture, false, nullptr, NumberBound::None, FieldLink::None, GameTable::None,
                                FieldAsset::ArmorTexture};
constexpr FieldRule Material{FieldForm::OneOf, false, "rock cloth/wool dirt/ground iron/metal glass leaves"};
constexpr FieldRule ToolType{FieldForm::OneOf, false, "pickaxe hatchet/axe hoe shovel/spade sword"};
constexpr FieldRule ArmorType{FieldForm::OneOf, false, "helm chest legs boots"};
constexpr FieldRule Dimension{FieldForm::OneOf, false, "-1 0 1"};
// The chests whose loot the game fills (its ChestGenHooks names).
constexpr FieldRule Chest{FieldForm::ChestName, false,
                          "dungeonChest mineshaftCorridor pyramidDesertyChest pyramidJungleChest pyramidJungleDispenser "
                          "strongholdCorridor strongholdLibrary strongholdCrossing villageBlacksmith bonusChest"};
constexpr FieldRule Rarity{FieldForm::Number, false, nullptr, NumberBound::AtLeastZero};
constexpr FieldRule Rate{FieldForm::Number, false, nullptr, NumberBound::Rate};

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
constexpr FieldRule ItemList = OfGame(IdList, GameTable::Items);
constexpr FieldRule FurnaceName = Linked(Text, FieldLink::NamesFurnace);

// clang-format off
const std::array<KindRules, kKindCount> kRules = {{
    {EntryKind::Block,            {Text, BlockId, Material, Number, Number, Light, BlockTexture, DropCount, Optional(ItemRef)}, {}},
    {EntryKind::Item,             {Text, ItemId, ItemTexture}, {}},
    {EntryKind::Tool,             {Linked(Text, FieldLink::DefinesToolName), ItemId, ItemTexture, ToolType,
                                   Linked(Text, FieldLink::NamesToolMaterial)}, {}},
    {EntryKind::Armor,            {Text, ItemId, ItemTexture, ArmorType, Linked(Text, FieldLink::NamesArmorMaterial), WornTexture}, {}},
    {EntryKind::Food,             {Text, ItemId, ItemTexture, Number, Number, TrueFalse}, {}},
    {EntryKind::Record,           {ItemId, Song, ItemTexture}, {}},
    {EntryKind::Worldgen,         {NamedBlock, Number, Number, Rarity, Number, Dimension}, {2, 3}},
    {EntryKind::ToolMaterial,     {Linked(Text, FieldLink::DefinesToolMaterial), Number, Number, Number, Number, Number}, {}},
    {EntryKind::ArmorMaterial,    {Linked(Text, FieldLink::DefinesArmorMaterial), Number, Number, Number, Number, Number, Number}, {}},
    {EntryKind::Smelting,         {NamedItem, NamedItem, Count, Number}, {}},
    {EntryKind::Fuel,             {ItemRef, Number}, {}},
    {EntryKind::Crafting,         {Linked(Text, FieldLink::NamesToolName), ItemRef, ToolType}, {}},
    {EntryKind::CustomCrafting,   {Pattern, Settings, ItemRef, Count}, {}},
    {EntryKind::ShapelessCrafting, {ItemList, ItemRef, Count}, {}},
    {EntryKind::LootAdd,          {Chest, ItemRef, CountOrNone, Count, Rate}, {3, 4}},
    {EntryKind::BlockRename,      {NamedBlock, Text}, {}},
    {EntryKind::Furnace,          {Names(Linked(Text, FieldLink::DefinesFurnace), FieldAsset::GuiTexture), BlockId, Number,
                                   TrueFalse, TrueFalse, BlockTexture, BlockTexture, BlockTexture, BlockTexture}, {}},
    {EntryKind::FurnaceFuel,      {FurnaceName, ItemRef, Number}, {}},
    {EntryKind::FurnaceRecipe,    {FurnaceName, NamedItem, NamedItem, Count, Number}, {}},
    {EntryKind::ItemRename,       {NamedItem, Text}, {}},
    {EntryKind::BlockRetexture,   {NamedBlock, BlockTexture}, {}},
    {EntryKind::ItemRetexture,    {NamedItem, ItemTexture}, {}},
}};
// clang-format on

}  // namespace

const KindRules& RulesOf(EntryKind kind) { return kRules[static_cast<std::size_t>(kind) - 1]; }
