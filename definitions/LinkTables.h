#pragma once

// What lines define and name for each other, by table: each table declared
// once, with what defines and names its keys and how they count. The
// checker, the findings that follow edits, the queries and the editors'
// grammar read this table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "FieldRules.h"

enum class LinkTable : unsigned char {
    BlockIds, ItemIds, ToolMaterials, ArmorMaterials, Furnaces, ToolNames,
    RenamedBlocks, RenamedItems,  // IDs that renames, worldgen and recipes may name: blocks; blocks and items
};

struct LinkTableSpec {
    LinkTable table;
    FieldLink definer;  // the fields that define its keys (None: the ID fields of the tables of definitionsIn)
    FieldLink namer;    // the fields that name them (None: nothing names them)
    // Where people find its keys defined: itself, or the tables of IDs whose lines define them.
    std::array<LinkTable, 2> definitionsIn;
    std::size_t definitionTables;  // how many of definitionsIn
    bool ids;                // its keys are IDs, kept by their number
    bool secondCounts;       // a second definition of a key is a finding
    bool suggestsNearest;    // a name that nothing defines is said with the nearest defined one
    bool renamed;            // a rename changes each of its definitions and namings
};

// clang-format off
constexpr std::array<LinkTableSpec, 8> kLinkTables = {{
    // table                     definer                            namer                            definitions in                                        ids    twice  nearest rename
    {LinkTable::BlockIds,        FieldLink::DefinesBlockId,        FieldLink::None,                 {{LinkTable::BlockIds}},                       1,    true,  true,  false, false},
    {LinkTable::ItemIds,         FieldLink::DefinesItemId,         FieldLink::None,                 {{LinkTable::ItemIds}},                        1,    true,  true,  false, false},
    {LinkTable::ToolMaterials,   FieldLink::DefinesToolMaterial,   FieldLink::NamesToolMaterial,    {{LinkTable::ToolMaterials}},                  1,    false, true,  true,  true},
    {LinkTable::ArmorMaterials,  FieldLink::DefinesArmorMaterial,  FieldLink::NamesArmorMaterial,   {{LinkTable::ArmorMaterials}},                 1,    false, true,  true,  true},
    {LinkTable::Furnaces,        FieldLink::DefinesFurnace,        FieldLink::NamesFurnace,         {{LinkTable::Furnaces}},                       1,    false, true,  true,  true},
    // Two tools may share a name.
    {LinkTable::ToolNames,       FieldLink::DefinesToolName,       FieldLink::NamesToolName,        {{LinkTable::ToolNames}},                      1,    false, false, true,  false},
    // Blocks are items too.
    {LinkTable::RenamedBlocks,   FieldLink::None,                  FieldLink::NamesBlockId,         {{LinkTable::BlockIds}},                       1,    true,  false, false, false},
    {LinkTable::RenamedItems,    FieldLink::None,                  FieldLink::NamesItemId,          {{LinkTable::ItemIds, LinkTable::BlockIds}},   2,    true,  false, false, false},
}};
// clang-format on
constexpr std::size_t kLinkTableCount = kLinkTables.size();

constexpr const LinkTableSpec& SpecOf(LinkTable table) { return kLinkTables[static_cast<std::size_t>(table)]; }

// The key of a value in a table: an ID of plain digits by its number, a name by its bytes (code page 936).
std::string LinkKey(LinkTable table, std::string_view value);
// The table a field's link defines or names in; false for none.
bool LinkTableOf(FieldLink link, LinkTable& table, bool& defines);
// The field of a kind that defines (or names) in a table; 0 for none.
std::size_t FieldOfTable(const KindSpec& kind, LinkTable table, bool defines);
