#include "OddCharacters.h"

#include "Cp936.h"
#include "Wording.h"

namespace {

struct NamedCharacter {
    std::uint32_t codePoint;
    Wording name;
};

// clang-format off
constexpr NamedCharacter kNamed[] = {
    {0x00A0, {"a no-break space", "不换行空格"}},
    {0x200B, {"a zero-width space", "零宽空格"}},
    {0x200C, {"a zero-width non-joiner", "零宽不连字"}},
    {0x200D, {"a zero-width joiner", "零宽连字"}},
    {0x2060, {"a word joiner", "零宽不换行符"}},
    {0x3000, {"a full-width space", "全角空格"}},
    {0xFEFF, {"a zero-width no-break space (a byte-order mark inside the line)", "零宽不换行空格（行内的字节顺序标记）"}},
};
constexpr Wording kOther{"an invisible character", "不可见字符"};
// clang-format on

}  // namespace

bool IsOddCodePoint(std::uint32_t c) {
    return c == 0x00A0 || c == 0x00AD || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x2064) || c == 0x3000 || c == 0xFEFF;
}

void FindOddCharacters(std::string_view bytes, bool utf8, std::string_view cp936, std::vector<OddCharacter>& odd) {
    odd.clear();
    if (!utf8) {
        // Of them, code page 936 holds the full-width space alone, A1 A1 (which may also be a trail byte and a
        // lead byte: the walk tells).
        if (cp936.find("\xA1\xA1") == std::string_view::npos) return;
        for (std::size_t at = 0; at < cp936.size(); at += Cp936CharacterLength(cp936, at))
            if (cp936.substr(at, 2) == "\xA1\xA1") odd.push_back({at, 2, 0x3000});
        return;
    }
    // The nth character of the bytes is the nth of the line read.
    std::size_t read = 0;
    for (std::size_t at = 0; at < bytes.size() && read < cp936.size();) {
        std::uint32_t codePoint = 0;
        std::size_t length = DecodeUtf8(bytes, at, codePoint);
        const std::size_t readLength = Cp936CharacterLength(cp936, read);
        if (length == 0) length = 1;
        else if (IsOddCodePoint(codePoint)) odd.push_back({read, readLength, codePoint});
        at += length;
        read += readLength;
    }
}

std::string OddCharacterName(std::uint32_t codePoint, bool chinese) {
    const Wording* name = &kOther;
    for (const NamedCharacter& named : kNamed)
        if (named.codePoint == codePoint) name = &named.name;
    return FillPattern(name->In(chinese), {}) + " U+" + Hex(codePoint, 4);
}

GarbledText GarbledTextOf(std::string_view bytes, bool utf8) {
    GarbledText garbled;
    if (!HasNonAscii(bytes)) return garbled;
    // Most lines GBK holds whole: then the first character that shows is all there is to find.
    Unrepresentable bad;
    const bool fits = !utf8 || Utf8FitsCp936(bytes, bad);
    std::size_t column = 1;
    for (std::size_t at = 0; at < bytes.size(); ++column) {
        std::uint32_t codePoint = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 1;
        if (utf8) {
            length = DecodeUtf8(bytes, at, codePoint);
            if (length == 0) {  // not text: another finding's
                ++at;
                continue;
            }
        } else {
            length = Cp936CharacterLength(bytes, at);
            if (length == 2) codePoint = Cp936PairToCodePoint(static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]));
        }
        if (codePoint >= 0x80 && !IsOddCodePoint(codePoint)) {
            if (garbled.column == 0) garbled.column = column;
            garbled.beyondGbk = garbled.beyondGbk || (!fits && !Utf8FitsCp936(bytes.substr(at, length), bad));
            if (fits || garbled.beyondGbk) return garbled;
        }
        at += length;
    }
    return garbled;
}
