/*
 * Turns a field's link into its row of the link table and a value into a key, so that definitions
 * and namings of the same thing meet under one key. Lookups index rows by enum value, which the
 * compile-time check upholds.
 */
#include "LinkTables.h"

#include "NumberForms.h"

static_assert([] {
    for (std::size_t k = 0; k < kLinkTables.size(); ++k)
        if (static_cast<std::size_t>(kLinkTables[k].table) != k) return false;
    return true;
}(), "each table at its own place");

std::string LinkKey(LinkTable table, std::string_view text) {
    std::uint64_t number = 0;
    // The sign keeps numbers and text apart: 12 becomes "#12" in a table of IDs and "$12" in
    // ToolNames.
    if (SpecOf(table).ids && IdNumber(text, number)) return "#" + std::to_string(number);
    return "$" + std::string(text);
}

bool LinkTableOf(FieldLink link, LinkTable& table, bool& defines) {
    if (link == FieldLink::None) return false;
    for (const LinkTableSpec& spec : kLinkTables) {
        if (spec.definer == link || spec.namer == link) {
            table = spec.table;
            defines = spec.definer == link;
            return true;
        }
    }
    return false;
}

std::size_t FieldOfTable(const KindSpec& kind, LinkTable table, bool defines) {
    const LinkTableSpec& spec = SpecOf(table);
    const FieldLink wanted = defines ? spec.definer : spec.namer;
    for (std::size_t field = 1; wanted != FieldLink::None && field <= static_cast<std::size_t>(kind.slotCount); ++field)
        if (RulesOf(kind.kind).fields[field - 1].link == wanted) return field;
    return 0;
}
