#pragma once

// Places in a line of text, in each unit a front end counts in: characters
// (1-based columns, as findings and --check count them), UTF-16 code units
// (the language server protocol's default), and UTF-8 bytes. A line's text
// here is UTF-8, as editors, the page and the terminal hold it.
#include <cstddef>
#include <string>
#include <string_view>

struct FindingFix;

// How positions in a line are counted.
enum class PositionUnit { Utf8Bytes, Utf16Units, Characters };

// The byte a position stands at (past the end: the line's end; inside a character: its start).
std::size_t ByteAt(std::string_view utf8, std::size_t position, PositionUnit unit);
// The position of a byte, in a unit.
std::size_t PositionOf(std::string_view utf8, std::size_t byte, PositionUnit unit);
// The byte a 1-based character column stands at.
inline std::size_t ByteOfColumn(std::string_view utf8, std::size_t column) {
    return ByteAt(utf8, column > 0 ? column - 1 : 0, PositionUnit::Characters);
}
// A line with a fix made.
std::string WithFix(std::string_view utf8, const FindingFix& fix);
