#pragma once

// Conversions at the edges of zentavo-line: the terminal speaks UTF-8, the
// catalogue and the lines are code page 936 bytes.
#include <cstdint>
#include <string>
#include <string_view>

// A character that code page 936 has no form for, or bytes that are not UTF-8.
struct Unrepresentable {
    std::string character;  // its UTF-8 bytes (the bad bytes when not UTF-8)
    std::uint32_t codePoint = 0;
    bool invalidUtf8 = false;
};

// UTF-8 to code page 936; false with the first character that has no form there.
bool Utf8ToCp936(std::string_view utf8, std::string& cp936, Unrepresentable& bad);
// Code page 936 to UTF-8; the bytes come from the catalogue or from converted input.
std::string Cp936ToUtf8(std::string_view cp936);
// Whether bytes are well-formed code page 936 (single bytes and lead/trail pairs);
// on failure, badAt is the offset of the first byte that is not.
bool IsWellFormedCp936(std::string_view bytes, std::size_t& badAt);
