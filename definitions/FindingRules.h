#pragma once

// Every rule a finding follows, with its name and its severity, in one table:
// the severity says what the game does with the line, and the name is what
// --help, the README and editors' diagnostic codes show.
#include <array>
#include <cstddef>

#include "Wording.h"

// error: the game's reader throws, or the value stops the game: the line is
// lost, or start-up stops; warning: the value is read, but the game
// misbehaves; note: the value is read and works, but oddly.
enum class Severity { Error, Warning, Note };
// "error", "warning", "note", as compilers name them.
const char* SeverityName(Severity severity);
// What a severity means, in words.
const Wording& SeverityMeaning(Severity severity);
// A severity as a word for people: "error", "错误".
const Wording& SeverityWord(Severity severity);

enum class Rule : unsigned char {
    // The line as a whole, and the file.
    Utf16File,
    ByteOrderMark,
    NotText,
    OtherEncodingLine,
    NotInFileEncoding,
    MixedEncodings,
    UnknownKeyword,
    ValueCount,
    FullWidthComma,
    TabBetweenValues,
    LineEndInside,
    ControlCharacter,
    InvisibleCharacter,
    FileNotRead,
    // What lines define and name, and the game's own IDs.
    IdDefinedTwice,
    NegativeId,
    BlockIdTaken,
    BlockIdBeyond,
    BlockIdTakenIn17,
    NameDefinedTwice,
    NoToolMaterial,
    NoArmorMaterial,
    NoFurnace,
    NoTool,
    UnknownId,
    UnknownChest,
    // Values.
    Empty,
    UnreadableNumber,
    NumberReadAnyway,
    OutOfBounds,
    BoundsOrder,
    NotTrueFalse,
    NotAChoice,
    DropCount,
    Pattern,
    PatternSettings,
    LetterUnset,
    LetterTwice,
    SettingUnused,
    IdList,
    LootRateZero,
    SpacesInName,
    // Files that lines name.
    SongWithOgg,
    WornSuffix,
    FileMissing,
    FileOtherCapitals,
    FileOtherCapitalsInFolder,
    PackNotEnabled,
};
constexpr std::size_t kRuleCount = static_cast<std::size_t>(Rule::PackNotEnabled) + 1;

struct RuleSpec {
    Rule rule;
    const char* name;  // "unknown-keyword"
    Severity severity;
    Wording meaning;   // what the rule finds, for --help and the README
};

const RuleSpec& SpecOf(Rule rule);
const std::array<RuleSpec, kRuleCount>& AllRules();
