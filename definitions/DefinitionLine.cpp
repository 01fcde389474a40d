#include "DefinitionLine.h"

#include <cstring>

std::optional<DefinitionLine> ComposeDefinitionLine(int kind, const SlotValues& slots) {
    const KindSpec* row = FindKind(kind);
    if (!row) return std::nullopt;

    // One allocation: the line's length is known before the first byte.
    const std::size_t keywordLength = std::strlen(row->keyword);
    std::size_t length = keywordLength + row->slotCount;
    for (int k = 0; k < row->slotCount; ++k) length += slots[k].size();

    DefinitionLine line;
    line.reserve(length);
    line.append(row->keyword, keywordLength);
    for (int k = 0; k < row->slotCount; ++k) {
        line.push_back(',');
        line.append(slots[k]);
    }
    return line;
}
