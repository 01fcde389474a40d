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
constexpr FieldRule Song{FieldForm::SongName};
constexpr FieldRule Light{FieldForm::Number, false, nullptr, NumberBound::ZeroToOne};
constexpr FieldRule WornTexture{FieldForm::WornTexture};
constexpr FieldRule Material{FieldForm::OneOf, false, "rock cloth/wool dirt/ground iron/metal glass leaves"};
constexpr FieldRule ToolType{FieldForm::OneOf, false, "pickaxe hatchet/axe hoe shovel/spade sword"};
constexpr FieldRule ArmorType{FieldForm::OneOf, false, "helm chest legs boots"};
constexpr FieldRule Dimension{FieldForm::OneOf, false, "-1 0 1"};

constexpr FieldRule Linked(FieldRule rule, FieldLink link) {
    rule.link = link;
    return rule;
}
constexpr FieldRule Optional(FieldRule rule) {
    rule.optional = true;
    return rule;
}

constexpr FieldRule BlockId = Linked(Id, FieldLink::DefinesBlockId);
constexpr FieldRule ItemId = Linked(Id, FieldLink::DefinesItemId);
constexpr FieldRule FurnaceName = Linked(Text, FieldLink::NamesFurnace);

// clang-format off
const std::array<KindRules, kKindCount> kRules = {{
    {EntryKind::Block,            {Text, BlockId, Material, Number, Number, Light, Text, DropCount, Optional(Id)}, {}},
    {EntryKind::Item,             {Text, ItemId, Text}, {}},
    {EntryKind::Tool,             {Linked(Text, FieldLink::DefinesToolName), ItemId, Text, ToolType,
                                   Linked(Text, FieldLink::NamesToolMaterial)}, {}},
    {EntryKind::Armor,            {Text, ItemId, Text, ArmorType, Text, WornTexture}, {}},
    {EntryKind::Food,             {Text, ItemId, Text, Number, Number, TrueFalse}, {}},
    {EntryKind::Record,           {ItemId, Song, Text}, {}},
    {EntryKind::Worldgen,         {Id, Number, Number, Number, Number, Dimension}, {2, 3}},
    {EntryKind::ToolMaterial,     {Linked(Text, FieldLink::DefinesToolMaterial), Number, Number, Number, Number, Number}, {}},
    {EntryKind::ArmorMaterial,    {Linked(Text, FieldLink::DefinesArmorMaterial), Number, Number, Number, Number, Number, Number}, {}},
    {EntryKind::Smelting,         {Id, Id, Count, Number}, {}},
    {EntryKind::Fuel,             {Id, Number}, {}},
    {EntryKind::Crafting,         {Linked(Text, FieldLink::NamesToolName), Id, ToolType}, {}},
    {EntryKind::CustomCrafting,   {Pattern, Settings, Id, Count}, {}},
    {EntryKind::ShapelessCrafting, {IdList, Id, Count}, {}},
    {EntryKind::LootAdd,          {Text, Id, CountOrNone, Count, Number}, {3, 4}},
    {EntryKind::BlockRename,      {Id, Text}, {}},
    {EntryKind::Furnace,          {Linked(Text, FieldLink::DefinesFurnace), Linked(Id, FieldLink::DefinesBlockId), Number,
                                   TrueFalse, TrueFalse, Text, Text, Text, Text}, {}},
    {EntryKind::FurnaceFuel,      {FurnaceName, Id, Number}, {}},
    {EntryKind::FurnaceRecipe,    {FurnaceName, Id, Id, Count, Number}, {}},
    {EntryKind::ItemRename,       {Id, Text}, {}},
    {EntryKind::BlockRetexture,   {Id, Text}, {}},
    {EntryKind::ItemRetexture,    {Id, Text}, {}},
}};
// clang-format on

}  // namespace

const KindRules& RulesOf(EntryKind kind) { return kRules[static_cast<std::size_t>(kind) - 1]; }
