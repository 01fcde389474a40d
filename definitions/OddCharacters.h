#pragma once

// Characters a player cannot see, or takes for a space: pasted from a web
// page or a chat, they make a number or a name that looks right and is not.
// Each is named with its code, so that a player can find it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One such character in a line read as code page 936: where it stands there
// (a character code page 936 lacks stands as one stand-in byte) and what it is.
struct OddCharacter {
    std::size_t offset = 0, length = 0;
    std::uint32_t codePoint = 0;
};

// Whether a code point is one of them: spaces other than the ASCII one,
// zero-width characters, U+FEFF inside a line.
bool IsOddCodePoint(std::uint32_t codePoint);
// Those of a line whose bytes are UTF-8 (utf8) or code page 936, with the line
// in code page 936 as read (one character for each of the bytes' characters).
void FindOddCharacters(std::string_view bytes, bool utf8, std::string_view cp936, std::vector<OddCharacter>& odd);
// "a zero-width space U+200B", "零宽空格 U+200B".
std::string OddCharacterName(std::uint32_t codePoint, bool chinese);

// What of a line a player reads that the other encoding garbles: the first
// character above ASCII that shows (1-based column; 0: none), and whether any
// such character has no form in code page 936 (GBK cannot hold the line).
struct GarbledText {
    std::size_t column = 0;
    bool beyondGbk = false;
};
GarbledText GarbledTextOf(std::string_view bytes, bool utf8);
