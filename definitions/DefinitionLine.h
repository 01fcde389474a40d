#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "KindCatalogue.h"

// A definition line: bytes in code page 936, as the mod reads them.
using DefinitionLine = std::string;

// The ten input-slot values, slot 1 first, as the boxes hold them.
using SlotValues = std::array<std::string_view, kSlotCount>;

// The line of a kind 1 to 22: its keyword, then a comma and the value of
// each slot 1 to slotCount, byte for byte. No line for any other kind.
std::optional<DefinitionLine> ComposeDefinitionLine(int kind, const SlotValues& slots);
// The same line appended to out, for a batch that writes many.
void AppendDefinitionLine(const KindSpec& row, const SlotValues& slots, std::string& out);
