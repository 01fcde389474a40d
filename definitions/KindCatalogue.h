#pragma once

#include <array>

#include "EntryKind.h"

// Every text of the catalogue is a string literal compiled to code page 936:
// a NUL-terminated byte string with static lifetime, handed out as is.
using CatalogueText = const char*;

// The number of input slots in the window; slot 10 is the remark box.
constexpr int kSlotCount = 10;
// The most slots a kind can use for its parameters.
constexpr int kMaxParameterSlots = 9;

// A kind's texts in English, for players who read no Chinese; the window shows the Chinese.
struct KindEnglish {
    CatalogueText name;
    std::array<CatalogueText, kMaxParameterSlots> labels;  // the first slotCount are set
    CatalogueText help;
};

// One row of the catalogue: everything that depends on the kind.
struct KindSpec {
    EntryKind kind;
    int buttonId;          // selector button of the generator window
    CatalogueText caption; // text of that button
    CatalogueText keyword; // first field of the kind's line
    int slotCount;         // leading input slots the kind uses, 2 to 9
    std::array<CatalogueText, kMaxParameterSlots> slotLabels;  // first slotCount are set
    CatalogueText helpText;
    KindEnglish english;
};

// The 22 rows, in kind order: KindCatalogue[k - 1] is kind k.
extern const std::array<KindSpec, kKindCount> KindCatalogue;

// Label of every parameter slot a kind does not use.
extern const CatalogueText kUnusedSlotLabel;
// Label of slot 10, whatever the kind.
extern const CatalogueText kRemarkSlotLabel;
// Text of the label above the output box once a kind is chosen.
extern const CatalogueText kOutputLabel;
// The same three in English.
extern const CatalogueText kUnusedSlotLabelEnglish, kRemarkSlotLabelEnglish, kOutputLabelEnglish;

// The row of a kind 1 to 22, or nullptr for None and any other number.
const KindSpec* FindKind(int kind);
// The row whose selector button has this identifier, or nullptr.
const KindSpec* FindKindByButton(int buttonId);
// The label of input slot 1 to 10 for a row; nullptr for a slot outside 1 to 10.
CatalogueText SlotLabel(const KindSpec& row, int slot);
