/*
 * Finds a kind's catalogue row and joins its keyword and first slotCount values with commas;
 * values go in unchecked, so a comma inside one reads back as an extra field.
 */
#include "DefinitionLine.h"

#include <cstring>

std::optional<DefinitionLine> ComposeDefinitionLine(int kind, const SlotValues& slots) {
    const KindSpec* row = FindKind(kind);
    if (!row) return std::nullopt;

    // One allocation: the line's length is known before the first byte.
    const std::size_t keywordLength = std::strlen(row->keyword);
    // slotCount stands for the commas, one before each value: a 4-byte keyword with 3 slots starts
    // at 7.
    std::size_t length = keywordLength + row->slotCount;
    for (int k = 0; k < row->slotCount; ++k) length += slots[k].size();

    DefinitionLine line;
    line.reserve(length);
    AppendDefinitionLine(*row, slots, line);
    return line;
}

void AppendDefinitionLine(const KindSpec& row, const SlotValues& slots, std::string& out) {
    out.append(row.keyword);
    for (int k = 0; k < row.slotCount; ++k) {
        out.push_back(',');
        out.append(slots[k]);
    }
}
