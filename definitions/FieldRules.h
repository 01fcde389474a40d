#pragma once

// How the game reads each field of each kind: one row per kind, one rule per
// field. A number's reader is the Java reader behind the game's own call for
// that value (an int parameter is read with Integer.parseInt, a float one with
// Float.parseFloat); where the labels and that call disagree, the call holds.
// Bounds are only those the game's behaviour shows. Nothing else is guessed.
#include <array>

#include "KindCatalogue.h"

enum class FieldForm {
    Text,             // anything but empty
    WholeNumber,      // Integer.parseInt: a sign and decimal digits, nothing else (280, -1); choices, if any, after
    Decimal,          // Float.parseFloat: 3, 3.0, .25, 5., -1, 1e3, and spaces, a + or an f around them
    TrueFalse,        // true or false
    OneOf,            // one of a list of words
    DropCount,        // N or NrM, N not above M
    CraftingPattern,  // 1 to 3 rows in single quotes joined by -, each 1 to 3 characters
    PatternSettings,  // c=ID separated by spaces, one for each letter of the pattern
    IdList,           // 1 to 9 IDs joined by -
    SongName,         // without .ogg
    WornTexture,      // a name the game adds _1 and _2 to
    ChestName,        // one of the game's chests (choices), as written there
};

// What a number may be.
enum class NumberBound {
    None,
    AtLeastZero,  // a count that may be none
    AtLeastOne,   // a count of items made or given
    ZeroToOne,    // a fraction: light
    Rate,         // at least zero, and zero never happens
    Layer,        // a height in the world: 0 to 255
};

// What a field names that another line defines, or defines for others.
enum class FieldLink {
    None,
    DefinesBlockId,      // blocks and furnaces share their IDs
    DefinesItemId,       // items, tools, armour, food and records share theirs
    DefinesToolMaterial,
    DefinesArmorMaterial,
    DefinesFurnace,
    DefinesToolName,     // a tool, which a crafting line names
    NamesToolMaterial,   // must be defined by a tool material line
    NamesArmorMaterial,  // must be defined by an armour material line
    NamesFurnace,        // must be defined by a furnace line
    NamesToolName,       // a crafting line's tool, which a tool line should define
    NamesBlockId,        // a block of the game or of the files: renamed, given a new texture, generated
    NamesItemId,         // an item of the game or of the files: renamed, given a new texture, smelted
};

// The file a value names, where the game looks for it.
enum class FieldAsset {
    None,
    BlockTexture,  // assets/qova/textures/blocks/NAME.png
    ItemTexture,   // assets/qova/textures/items/NAME.png
    ArmorTexture,  // assets/qova/textures/armor/NAME_1.png and NAME_2.png
    GuiTexture,    // assets/qova/textures/gui/NAME.png: a furnace's window
    Song,          // .minecraft/assets/records/NAME.ogg
};

// Which of the game's tables an ID field's value is looked up in.
enum class GameTable { None, Blocks, Items };

struct FieldRule {
    FieldForm form = FieldForm::Text;
    bool optional = false;
    const char* choices = nullptr;  // OneOf, ChestName, WholeNumber: the words, separated by spaces; a/b pairs accept a, b and a/b
    NumberBound bound = NumberBound::None;
    FieldLink link = FieldLink::None;
    GameTable game = GameTable::None;  // an ID: the game's blocks or items (blocks are items too)
    FieldAsset asset = FieldAsset::None;
};

// Fields that are bound to each other: the first not above the second (1-based).
struct FieldOrder {
    int lower = 0, upper = 0;
};

struct KindRules {
    EntryKind kind;
    std::array<FieldRule, kMaxParameterSlots> fields;  // the first slotCount are the kind's
    FieldOrder order;
};

// The rules of a kind 1 to 22.
const KindRules& RulesOf(EntryKind kind);
