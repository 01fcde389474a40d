#pragma once

// Definition lines read back: the inverse of the composer, and what can be
// told wrong about a line without guessing. A line is its kind's keyword and
// then slotCount fields, each after one comma.
#include <cstddef>
#include <string_view>
#include <vector>

#include "KindCatalogue.h"

// A line split at its commas. The views point into the line.
struct ParsedLine {
    std::string_view keyword;             // the text before the first comma
    const KindSpec* kind = nullptr;       // nullptr when no kind has that keyword
    std::vector<std::string_view> fields; // the texts after each comma
};

// Splits a line (code page 936 bytes, without its line end) at every comma.
// A value that held a comma shows as one field too many: how the mod itself
// would split it cannot be known, so the reader never joins fields again.
ParsedLine ParseDefinitionLine(std::string_view line);

// Something a reader of the file should look at.
struct LineFinding {
    enum class What {
        UnknownKeyword,     // keyword: the text before the first comma
        TooManyFields,      // expected fields, found
        TooFewFields,       // expected fields, found
        FullWidthComma,     // "，" where a field separator belongs; expected, found (ASCII commas)
        LineEndInside,      // a carriage return inside the line, at offset
        ControlCharacter,   // a control character (the byte at offset) inside the line
    };
    What what;
    const KindSpec* kind = nullptr;  // the kind the line is of, where known
    std::size_t expected = 0;
    std::size_t found = 0;
    std::size_t offset = 0;
};

// What is wrong with a line (code page 936 bytes, without its line end); empty
// when nothing is. A blank line is fine.
std::vector<LineFinding> CheckDefinitionLine(std::string_view line);
