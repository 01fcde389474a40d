/*
 * Converts between byte offsets in a UTF-8 line and positions counted in bytes, UTF-16 units or
 * characters, and puts a finding's replacement into a line. ByteAt and PositionOf both walk from
 * the line's start with the weights of Weight, so at the start of a character each undoes the
 * other. A byte that begins no character counts as one in each unit, which keeps the two walks in
 * step on broken text.
 */
#include "TextPositions.h"

#include <algorithm>
#include <cstdint>

#include "Cp936.h"
#include "DefinitionFile.h"

namespace {

// What one character counts for in a unit; a byte that begins none counts as one character.
std::size_t Weight(std::size_t length, std::uint32_t codePoint, PositionUnit unit) {
    switch (unit) {
        case PositionUnit::Utf8Bytes: return length ? length : 1;
        // A character beyond U+FFFF is a surrogate pair in UTF-16: U+1F600 counts 2, U+4E2D counts
        // 1.
        case PositionUnit::Utf16Units: return length && codePoint >= 0x10000 ? 2 : 1;
        case PositionUnit::Characters: return 1;
    }
    return 1;
}

}  // namespace

std::size_t ByteAt(std::string_view utf8, std::size_t position, PositionUnit unit) {
    if (unit == PositionUnit::Utf8Bytes) {
        std::size_t at = std::min(position, utf8.size());
        // Not inside a character: back to its first byte.
        while (at > 0 && at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) --at;
        return at;
    }
    std::size_t at = 0, counted = 0;
    while (at < utf8.size()) {
        // ASCII, most of a line, one unit a byte in every unit.
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            if (counted + 1 > position) break;
            ++counted, ++at;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        const std::size_t weight = Weight(length, codePoint, unit);
        // A character that would pass the position is not entered. With "a", U+1F600, "b" in
        // UTF-16 units, position 2 lies within the pair and gives byte 1, while position 3 gives
        // byte 5.
        if (counted + weight > position) break;
        counted += weight;
        at += length ? length : 1;
    }
    return at;
}

std::size_t PositionOf(std::string_view utf8, std::size_t byte, PositionUnit unit) {
    byte = std::min(byte, utf8.size());
    if (unit == PositionUnit::Utf8Bytes) return byte;
    std::size_t at = 0, counted = 0;
    // A byte inside a character counts that character whole, where ByteAt would go back to its
    // start: for "a" and U+4E2D, byte 2 is position 2 in characters.
    while (at < byte) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            ++counted, ++at;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        counted += Weight(length, codePoint, unit);
        at += length ? length : 1;
    }
    return counted;
}

std::string WithFix(std::string_view utf8, const FindingFix& fix) {
    // The end column is the first one kept: "abcd" with column 2, end 4 and replacement "X"
    // becomes "aXd". An end before the column is raised to it, so the fix only inserts and repeats
    // no text.
    const std::size_t from = ByteOfColumn(utf8, fix.column), to = std::max(from, ByteOfColumn(utf8, fix.end));
    std::string fixed(utf8.substr(0, from));
    fixed += fix.replacement;
    fixed += utf8.substr(to);
    return fixed;
}
