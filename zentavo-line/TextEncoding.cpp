// The part of the conversions that needs no platform: walking UTF-8 and
// checking code page 936's byte structure.
#include "TextEncoding.h"

#include "TextEncodingPlatform.h"

namespace {

// Length of the UTF-8 sequence at text[at], and its code point; 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    std::uint32_t min;
    if (lead < 0x80) { codePoint = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { length = 2; codePoint = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; codePoint = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; codePoint = lead & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text counts as malformed. The check comes before the
    // loop, which would otherwise read past the view.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Every continuation byte adds its low six bits: E4 BD A0 starts as 0x4, becomes 0x13D,
        // then 0x4F60.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // The length alone proves too little: C0 80 decodes to 0, below the minimum 0x80 for two
    // bytes, so it is an overlong form. Surrogates and values past 0x10FFFF are not characters
    // either.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool Utf8ToCp936(std::string_view utf8, std::string& cp936, Unrepresentable& bad) {
    cp936.clear();
    cp936.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        if (length == 0) {
            bad = {std::string(utf8.substr(at, 1)), 0, true};
            return false;
        }
        const std::string_view character = utf8.substr(at, length);
        if (length == 1) {
            cp936 += character;  // ASCII is the same in both
        } else if (!CharacterToCp936(character, cp936)) {
            bad = {std::string(character), codePoint, false};
            return false;
        }
        at += length;
    }
    return true;
}

bool IsWellFormedCp936(std::string_view bytes, std::size_t& badAt) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) continue;
        // 0x80 and 0xFF start no pair here, and a lead as the last byte has no trail to go with
        // it.
        if (lead == 0x80 || lead == 0xFF || at + 1 >= bytes.size()) {
            badAt = at;
            return false;
        }
        const auto trail = static_cast<unsigned char>(bytes[at + 1]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
            badAt = at;
            return false;
        }
        // Steps over the trail, while the loop's own step covers the lead. Trails may be 0x41 or
        // 0x81, so one looked at by itself would pass for ASCII or for a new lead.
        ++at;
    }
    return true;
}
