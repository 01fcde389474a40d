#pragma once

// Conversions at the edges of zentavo-line: the terminal and the files speak
// UTF-8 (or UTF-16), the catalogue and the lines are code page 936 bytes.
// Both directions use one table, so every byte pair accepted as code page 936
// can also be written from UTF-8 and the other way round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// UTF-8 to code page 936, appended, with '?' for each character that has no
// form there (or each byte that is not UTF-8); false, with the first of them
// in bad, when there was any.
bool Utf8ToCp936Lossy(std::string_view utf8, std::string& cp936, Unrepresentable& bad);
// Whether UTF-8 text converts to code page 936; false with the first character that does not.
bool Utf8FitsCp936(std::string_view utf8, Unrepresentable& bad);
// Code page 936 to UTF-8, appended; the bytes must be well-formed.
void AppendCp936AsUtf8(std::string_view cp936, std::string& utf8);
std::string Cp936ToUtf8(std::string_view cp936);
// Whether bytes are code page 936 text that the table knows; on failure,
// badAt is the offset of the first byte that is not.
bool IsWellFormedCp936(std::string_view bytes, std::size_t& badAt);
// Whether bytes are well-formed UTF-8; on failure, badAt is the first bad byte.
bool IsWellFormedUtf8(std::string_view bytes, std::size_t& badAt);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::uint32_t codePoint, std::string& utf8);
