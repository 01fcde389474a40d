#pragma once

// The encodings that text is read in and written in, as one value. Switches
// on it have no default case and are compiled with -Werror=switch, so that an
// encoding added here cannot be forgotten anywhere.
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class Encoding { Utf8, Cp936, Utf16LE, Utf16BE };

constexpr std::array<Encoding, 4> kEveryEncoding = {Encoding::Utf8, Encoding::Cp936, Encoding::Utf16LE,
                                                    Encoding::Utf16BE};

// The name options and the page use: "utf-8", "gbk", "utf-16le", "utf-16be".
std::string_view EncodingKey(Encoding encoding);
// Whether an encoding is UTF-16, of either byte order (none: no).
bool IsUtf16(std::optional<Encoding> encoding);
// The encoding an option names (in any case): its key, or "utf8", "cp936", "gb2312".
std::optional<Encoding> EncodingNamed(std::string_view name);
// The encoding in words (UTF-8); no encoding is text of ASCII alone, which reads alike in each.
std::string EncodingName(std::optional<Encoding> encoding, bool chinese);
