#pragma once

// The custom crafting pattern and its settings, and the shapeless list of IDs,
// parsed in one place for the checker, --explain and the page: 1 to 3 rows in
// single quotes joined by -, each of 1 to 3 letters or spaces; settings "c=ID"
// separated by spaces; 1 to 9 IDs joined by -.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CraftingPattern {
    std::vector<std::string_view> rows;  // what each pair of quotes holds (code page 936)
    bool wellFormed = false;             // the form above, with ASCII letters
    bool quoted = true;                  // false: a row without its quotes
    bool tooManyRows = false;            // a fourth row
    bool tooWide = false;                // a row of four or more
    bool beyondAscii = false;            // a letter that is not ASCII
    std::string letters;                 // each letter once, in order
};
CraftingPattern ParseCraftingPattern(std::string_view pattern);

struct PatternSetting {
    char letter;
    std::string_view id;
};
struct PatternSettings {
    std::vector<PatternSetting> settings;
    bool wellFormed = false;  // every setting c=ID, ID a whole number
};
PatternSettings ParsePatternSettings(std::string_view text);

// The most IDs a shapeless list holds: the crafting grid's nine.
constexpr std::size_t kMostListIds = 9;
struct IdList {
    std::vector<std::string_view> ids;  // each part between the dashes, as written
    bool wellFormed = false;            // 1 to kMostListIds parts, each of plain digits
};
IdList ParseIdList(std::string_view text);
