#pragma once

// Texts for people, in English and in Simplified Chinese side by side.
// Patterns are code page 936 bytes (as every literal here); {1}, {2} ... stand
// for arguments, which are given in UTF-8. The filled text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

struct Wording {
    const char* english;
    const char* chinese;
    std::string_view In(bool chinese) const { return chinese ? this->chinese : english; }
};

// A pattern (code page 936) with its arguments (UTF-8) put in, as UTF-8.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments);
// A number in hexadecimal capitals, at least digits long: a byte (0x{1}) or a code point (U+{1}).
std::string Hex(unsigned value, int digits);
// A count with its noun: "1 line", "2 lines"; Chinese nouns have one form.
std::string Counted(std::size_t count, const Wording& singular, const Wording& plural, bool chinese);
// What summaries count.
enum class Counting { Lines, Files, Errors, Warnings, Notes };
std::string Counted(std::size_t count, Counting what, bool chinese);

// What a check found, counted: of a folder, what --check ends with.
struct FindingTotals {
    std::size_t files = 0, lines = 0, errors = 0, warnings = 0, notes = 0;
};
// "1 error, 3 warnings", and ", 2 notes" when there are any.
std::string SayFindingCounts(std::size_t errors, std::size_t warnings, std::size_t notes, bool chinese);
// "2 files, 10 lines: 1 error, 3 warnings", and ", 2 notes" when there are any.
std::string SayTotals(const FindingTotals& totals, bool chinese);
