/*
 * Builds the texts shown to people by filling numbered places in English or Chinese patterns.
 * FillPattern converts the pattern's own pieces from code page 936 and puts arguments in as they
 * are, so a filled text can be an argument of the next pattern. The summaries are nested this way:
 * Counted joins a number to its noun, SayFindingCounts joins such counts, and SayTotals takes that
 * whole phrase as one argument.
 */
#include "Wording.h"

#include <cstdio>

#include "Cp936.h"

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    std::size_t pieceStart = 0;
    // Steps by whole characters, because the second byte of a code page 936 pair can have the
    // value of '{' or '}': the 7B in 81 7B must not open a place.
    for (std::size_t at = 0; at < pattern.size(); at += Cp936CharacterLength(pattern, at)) {
        // A place is one digit from 1 to 9 between braces; "{10}" stays as plain text. Arguments
        // are not searched, so a "{1}" inside a file name is kept.
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            AppendCp936AsUtf8(pattern.substr(pieceStart, at - pieceStart), text);
            const std::size_t index = static_cast<std::size_t>(pattern[at + 1] - '1');
            // A place without an argument is left out of the text.
            if (index < arguments.size()) text += arguments[index];
            // Moves to the closing brace, which the loop's own step then passes: in "{1} line", at
            // becomes 2 and the next piece starts at 3.
            at += 2;
            pieceStart = at + 1;
        }
    }
    AppendCp936AsUtf8(pattern.substr(pieceStart), text);
    return text;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    // The digits are a minimum, filled up with zeros: 0xA with 2 gives "0A", 0x1F600 with 4 gives
    // "1F600".
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string Counted(std::size_t count, const Wording& singular, const Wording& plural, bool chinese) {
    // Only exactly 1 takes the singular, so none reads "0 lines".
    return FillPattern((count == 1 ? singular : plural).In(chinese), {std::to_string(count)});
}

namespace {

// clang-format off
struct CountWords { Wording one, many; };
constexpr CountWords kLines{{"{1} line", "{1} 行"}, {"{1} lines", "{1} 行"}};
constexpr CountWords kFiles{{"{1} file", "{1} 个文件"}, {"{1} files", "{1} 个文件"}};
constexpr CountWords kErrors{{"{1} error", "{1} 个错误"}, {"{1} errors", "{1} 个错误"}};
constexpr CountWords kWarnings{{"{1} warning", "{1} 个警告"}, {"{1} warnings", "{1} 个警告"}};
constexpr CountWords kNotes{{"{1} note", "{1} 条提示"}, {"{1} notes", "{1} 条提示"}};
// clang-format on

}  // namespace

std::string Counted(std::size_t count, Counting what, bool chinese) {
    const CountWords* words = &kLines;
    switch (what) {
        case Counting::Lines: words = &kLines; break;
        case Counting::Files: words = &kFiles; break;
        case Counting::Errors: words = &kErrors; break;
        case Counting::Warnings: words = &kWarnings; break;
        case Counting::Notes: words = &kNotes; break;
    }
    return Counted(count, words->one, words->many, chinese);
}

namespace {

// clang-format off
constexpr Wording kFindingCounts{"{1}, {2}", "{1}，{2}"};
constexpr Wording kAndNotes{", {1}", "，{1}"};
constexpr Wording kTotals{"{1}, {2}: {3}", "{1}，{2}：{3}"};
// clang-format on

}  // namespace

std::string SayFindingCounts(std::size_t errors, std::size_t warnings, std::size_t notes, bool chinese) {
    // Errors and warnings are named even when there are none, unlike notes: "0 errors, 2
    // warnings".
    std::string said = FillPattern(kFindingCounts.In(chinese), {Counted(errors, Counting::Errors, chinese), Counted(warnings, Counting::Warnings, chinese)});
    if (notes) said += FillPattern(kAndNotes.In(chinese), {Counted(notes, Counting::Notes, chinese)});
    return said;
}

std::string SayTotals(const FindingTotals& totals, bool chinese) {
    return FillPattern(kTotals.In(chinese), {Counted(totals.files, Counting::Files, chinese), Counted(totals.lines, Counting::Lines, chinese),
                                             SayFindingCounts(totals.errors, totals.warnings, totals.notes, chinese)});
}
