#pragma once

// Code page 936 (GBK), the encoding of the window's texts and of the lines,
// and its conversions to and from UTF-8. One table serves both directions
// and every build (the window, the command line, the web page): every byte
// pair accepted as code page 936 can also be written from UTF-8, and back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A byte from 0x81 to 0xFE starts a two-byte character; every other byte is
// one character (0x80 is the euro sign).
constexpr bool IsCp936LeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
// The length of the character that starts at text[at]: 2 for a lead byte
// with a byte after it, else 1. Steps over whole characters, so no trail byte
// is mistaken for a comma, a brace or a line end.
inline std::size_t Cp936CharacterLength(std::string_view text, std::size_t at) {
    return IsCp936LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}
// The number of characters in code page 936 text up to a byte offset.
std::size_t Cp936CharactersBefore(std::string_view text, std::size_t offset);

// The code point of a double-byte character, 0 when there is none.
std::uint32_t Cp936PairToCodePoint(unsigned char lead, unsigned char trail);
// The bytes of a code point above ASCII: a pair as lead << 8 | trail, or the
// single byte 0x80 for the euro sign; 0 when code page 936 has no form for it.
std::uint16_t CodePointToCp936(std::uint32_t codePoint);

// A character that code page 936 has no form for, or bytes that are not UTF-8.
struct Unrepresentable {
    std::string character;  // its UTF-8 bytes (the bad byte when not UTF-8)
    std::uint32_t codePoint = 0;
    bool invalidUtf8 = false;
    std::size_t offset = 0;  // where it starts in the input
};

// UTF-8 to code page 936, appended to cp936; false with the first character
// that has no form there (what was converted before it stays appended).
bool Utf8ToCp936(std::string_view utf8, std::string& cp936, Unrepresentable& bad);
// UTF-8 to code page 936, appended, with a stand-in byte for each character
// that has no form there (or each byte that is not UTF-8), so that the text
// keeps its characters' count and its commas for reading; false, with the
// first of them in bad, when there was any. A full-width space (U+3000) met
// sets fullWidthSpace, when given.
bool Utf8ToCp936ForReading(std::string_view utf8, std::string& cp936, Unrepresentable& bad, char standIn = '?',
                           bool* fullWidthSpace = nullptr);
// Whether UTF-8 text converts to code page 936; false with the first character that does not.
bool Utf8FitsCp936(std::string_view utf8, Unrepresentable& bad);
// Code page 936 to UTF-8, appended; a byte the table does not know becomes U+FFFD.
void AppendCp936AsUtf8(std::string_view cp936, std::string& utf8);
std::string Cp936ToUtf8(std::string_view cp936);
// Whether bytes are code page 936 text that the table knows; on failure,
// badAt is the offset of the first byte that is not.
bool IsWellFormedCp936(std::string_view bytes, std::size_t& badAt);
// Whether bytes are well-formed UTF-8; on failure, badAt is the first bad byte.
bool IsWellFormedUtf8(std::string_view bytes, std::size_t& badAt);
// The number of code points in UTF-8 text up to a byte offset.
std::size_t Utf8CharactersBefore(std::string_view utf8, std::size_t offset);
// Length of the UTF-8 sequence at text[at], and its code point; 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::uint32_t codePoint, std::string& utf8);
// Whether any byte is above ASCII.
bool HasNonAscii(std::string_view bytes);
// Text with its ASCII capitals made small, every other byte as it is: keywords,
// file names and options are matched so, and no byte of a Chinese character changes.
std::string AsciiLower(std::string_view text);
