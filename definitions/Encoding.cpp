/*
 * Maps each encoding to a fixed key for options and to a name in English or Chinese for people,
 * and turns an option's text back into an encoding. Parsing compares against the same keys that
 * EncodingKey returns, so the two directions cannot drift apart.
 */
#include "Encoding.h"

#include "Cp936.h"
#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kAscii{"ASCII", "ASCII"};
constexpr Wording kUtf8{"UTF-8", "UTF-8"};
constexpr Wording kCp936{"code page 936 (GBK)", "GBK（代码页 936）"};
constexpr Wording kUtf16LE{"UTF-16 (little-endian)", "UTF-16（小端）"};
constexpr Wording kUtf16BE{"UTF-16 (big-endian)", "UTF-16（大端）"};
// clang-format on

}  // namespace

std::string_view EncodingKey(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return "utf-8";
        case Encoding::Cp936: return "gbk";
        case Encoding::Utf16LE: return "utf-16le";
        case Encoding::Utf16BE: return "utf-16be";
    }
    // Reached only by a value that is no enumerator; a default case instead would keep
    // -Werror=switch from reporting a forgotten encoding.
    return {};
}

std::optional<Encoding> EncodingNamed(std::string_view name) {
    const std::string lower = AsciiLower(name);
    for (const Encoding encoding : kEveryEncoding)
        if (lower == EncodingKey(encoding)) return encoding;
    if (lower == "utf8") return Encoding::Utf8;
    // GBK extends GB2312, so text in the older set reads the same as code page 936.
    if (lower == "cp936" || lower == "gb2312") return Encoding::Cp936;
    return std::nullopt;
}

std::string EncodingName(std::optional<Encoding> encoding, bool chinese) {
    // Stays on ASCII when no encoding is given.
    const Wording* words = &kAscii;
    if (encoding) {
        switch (*encoding) {
            case Encoding::Utf8: words = &kUtf8; break;
            case Encoding::Cp936: words = &kCp936; break;
            case Encoding::Utf16LE: words = &kUtf16LE; break;
            case Encoding::Utf16BE: words = &kUtf16BE; break;
        }
    }
    return FillPattern(words->In(chinese), {});
}

bool IsUtf16(std::optional<Encoding> encoding) {
    if (!encoding) return false;
    switch (*encoding) {
        case Encoding::Utf8:
        case Encoding::Cp936: return false;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: return true;
    }
    return false;
}
