#include "Wording.h"

#include <cstdio>

#include "Cp936.h"

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    std::size_t pieceStart = 0;
    for (std::size_t at = 0; at < pattern.size(); at += Cp936CharacterLength(pattern, at)) {
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            AppendCp936AsUtf8(pattern.substr(pieceStart, at - pieceStart), text);
            const std::size_t index = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (index < arguments.size()) text += arguments[index];
            at += 2;
            pieceStart = at + 1;
        }
    }
    AppendCp936AsUtf8(pattern.substr(pieceStart), text);
    return text;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string Counted(std::size_t count, const Wording& singular, const Wording& plural, bool chinese) {
    return FillPattern((count == 1 ? singular : plural).In(chinese), {std::to_string(count)});
}
