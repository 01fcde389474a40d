#pragma once

// The forms values take as the game's readers read them: whole numbers as
// Java's Integer.parseInt, decimals as Float.parseFloat, and the few forms of
// the mod's own (a drop count, a word of a list). Values are code page 936.
#include <cstdint>
#include <string>
#include <string_view>

struct FieldRule;

bool IsDigit(char c);
// ASCII digits, at least one.
bool IsDigits(std::string_view text);
// A whole number below zero.
bool IsNegative(std::string_view text);
// A whole number: -?D+.
bool IsWholeForm(std::string_view text);
// A decimal as players write it and Java reads it: -?(D+(.D*)?|.D+)([eE][+-]?D+)?.
bool IsDecimalForm(std::string_view text);
// The value of a number in one of the forms above (no allocation: a value is short or not a number).
double ValueOf(std::string_view text);
// The number of plain digits (at most 18 of them), or false.
bool IdNumber(std::string_view text, std::uint64_t& number);
// Whether a word is one of a list "a b/c d": each word alone and the pair as written.
bool IsOneOf(std::string_view value, std::string_view choices);
// A drop count: N, or NrM with N not above M; none (0) is a drop count too.
bool IsDropCount(std::string_view text);
// Full-width digits (０ to ９, A3 B0 to A3 B9 in code page 936) as ASCII, or an empty text when there are none.
std::string WithoutFullWidthDigits(std::string_view text);
// Whether a value has the form its rule asks for (numbers in their plain forms).
bool FitsFieldForm(const FieldRule& rule, std::string_view value);
