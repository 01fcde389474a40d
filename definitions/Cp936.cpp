// One table of code page 936 for both directions: the double-byte pairs from
// the generated Cp936Table.inc, and the single byte 0x80 for the euro sign, as
// Windows writes it when a Chinese user types €.
#include "Cp936.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
// 0xFE - 0x40 + 1 = 191 columns for each lead byte; with 126 lead bytes the table has 24,066
// entries.
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;
constexpr unsigned char kEuroByte = 0x80;
constexpr std::uint32_t kEuroSign = 0x20AC;

// Decoding reads the generated pairs and encoding reads an inverse built from them once, so a
// change to the table reaches both directions. In both, 0 means that there is no such character.
class Cp936Table {
public:
    // One entry for each code point up to 0xFFFF; Encode answers 0 for anything higher without
    // looking here.
    Cp936Table() : m_encode(0x10000, 0) {
        // Empty cells are skipped. If a code point stood in two cells, the later pair would be the
        // one written.
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead)
            for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail)
                if (const std::uint16_t codePoint = kPairs[Index(lead, trail)])
                    m_encode[codePoint] = static_cast<std::uint16_t>(lead << 8 | trail);
        // Set after the loop, so the single byte wins over any pair for the euro sign. Being below
        // 0x100, it also tells the writer to put out one byte.
        m_encode[kEuroSign] = kEuroByte;
    }

    // The code point of a double-byte character, 0 when there is none.
    std::uint32_t Decode(unsigned char lead, unsigned char trail) const {
        // Index subtracts unsigned numbers, so a byte below its range would wrap to a huge index.
        // The trail of 0 that callers pass for a missing second byte is turned away here too.
        if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) return 0;
        return kPairs[Index(lead, trail)];
    }
    // The bytes of a code point above ASCII: a pair as lead << 8 | trail, or a
    // single byte below 0x100; 0 when code page 936 has no form for it.
    std::uint16_t Encode(std::uint32_t codePoint) const { return codePoint < 0x10000 ? m_encode[codePoint] : 0; }

private:
    // Row by lead byte, column by trail byte: B0 A1 is at 47 * 191 + 97 = 9074. Cp936Table.inc has
    // to list its entries in this order.
    static unsigned Index(unsigned lead, unsigned trail) { return (lead - kFirstLead) * kTrails + (trail - kFirstTrail); }

    static constexpr std::uint16_t kPairs[(kLastLead - kFirstLead + 1) * kTrails] = {
#include "Cp936Table.inc"
    };
    std::vector<std::uint16_t> m_encode;
};

const Cp936Table& Table() {
    // Built on first use, so other static objects may convert text during their own construction,
    // and C++ makes that first use thread-safe.
    static const Cp936Table table;
    return table;
}

// Length of the run of ASCII bytes from at.
std::size_t AsciiRun(std::string_view text, std::size_t at) {
    std::size_t end = at;
    // Eight bytes at a time while no high bit is set.
    for (std::uint64_t word; end + 8 <= text.size(); end += 8) {
        // Copied with memcpy because the text may not be aligned for a 64-bit read. The mask tests
        // the top bit of all eight bytes at once, so byte order does not matter; the loop below
        // then finds the exact end.
        std::memcpy(&word, text.data() + end, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
    return end - at;
}

}  // namespace

// Needs at to be inside the text. On failure codePoint may hold a half-built value, so look at the
// returned length first. For the euro sign, E2 82 AC, the lead gives 2, then 0x82, then 0x20AC.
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
    // A sequence cut off by the end of the text is malformed, and the loop below may then read
    // without further checks.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses longer forms than needed (C0 80 would give 0, below the minimum of 0x80), values
    // past the end of Unicode, and UTF-16 surrogates.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}


// Converts into cp936, or only checks when it is null; marks a full-width space when asked.
static bool ConvertUtf8ToCp936(std::string_view utf8, std::string* cp936, Unrepresentable& bad, bool* fullWidthSpace = nullptr) {
    // The loop has no step of its own: each path either moves at forward or returns.
    for (std::size_t at = 0; at < utf8.size();) {
        if (const std::size_t run = AsciiRun(utf8, at)) {  // ASCII is the same in both
            if (cp936) cp936->append(utf8.data() + at, run);
            at += run;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, at, codePoint);
        if (length == 0) {
            // Only one byte is reported as bad, whatever length its lead byte promised, so a
            // caller that goes on retries at the very next byte.
            bad = {std::string(utf8.substr(at, 1)), 0, true, at};
            return false;
        }
        // ASCII never gets here, as the run above has taken it; the inverse table is not filled
        // for it, and 0 would read as having no form.
        const std::uint16_t bytes = Table().Encode(codePoint);
        if (bytes == 0) {
            bad = {std::string(utf8.substr(at, length)), codePoint, false, at};
            return false;
        }
        if (fullWidthSpace && codePoint == 0x3000) *fullWidthSpace = true;
        // The lead byte goes out first: 0xB0A1 is written as B0, A1, while the euro sign's 0x80
        // skips this line.
        if (cp936 && bytes > 0xFF) cp936->push_back(static_cast<char>(bytes >> 8));
        if (cp936) cp936->push_back(static_cast<char>(bytes & 0xFF));
        at += length;
    }
    return true;
}

bool Utf8ToCp936(std::string_view utf8, std::string& cp936, Unrepresentable& bad) {
    return ConvertUtf8ToCp936(utf8, &cp936, bad);
}

bool Utf8ToCp936ForReading(std::string_view utf8, std::string& cp936, Unrepresentable& bad, char standIn,
                           bool* fullWidthSpace) {
    bool whole = true;
    for (std::size_t at = 0;;) {
        Unrepresentable here;
        if (ConvertUtf8ToCp936(utf8.substr(at), &cp936, here, fullWidthSpace)) return whole;
        if (whole) {
            bad = here;
            // The offset counts from the start of this round's piece, so at is added to make it
            // one in the whole input.
            bad.offset += at;
        }
        whole = false;
        cp936 += standIn;
        // The reported character is never empty, so each round moves on and the loop ends.
        at += here.offset + here.character.size();
    }
}

bool Utf8FitsCp936(std::string_view utf8, Unrepresentable& bad) { return ConvertUtf8ToCp936(utf8, nullptr, bad); }

// Does not check its argument: surrogates and values above 0x10FFFF would be written as they are,
// so the caller has to rule them out.
void AppendUtf8(std::uint32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | codePoint >> 6));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0 | codePoint >> 12));
        utf8.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xF0 | codePoint >> 18));
        utf8.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

void AppendCp936AsUtf8(std::string_view cp936, std::string& utf8) {
    for (std::size_t at = 0; at < cp936.size();) {
        if (const std::size_t run = AsciiRun(cp936, at)) {
            utf8.append(cp936.data() + at, run);
            at += run;
            continue;
        }
        const auto lead = static_cast<unsigned char>(cp936[at]);
        if (lead == kEuroByte) {
            AppendUtf8(kEuroSign, utf8);
            ++at;
            continue;
        }
        const auto trail = at + 1 < cp936.size() ? static_cast<unsigned char>(cp936[at + 1]) : 0;
        const std::uint32_t codePoint = Table().Decode(lead, trail);
        AppendUtf8(codePoint ? codePoint : 0xFFFD, utf8);  // callers pass checked bytes
        // After an unknown pair only the lead byte is passed over, so 81 followed by a comma gives
        // U+FFFD and then the comma.
        at += codePoint ? 2 : 1;
    }
}

std::string Cp936ToUtf8(std::string_view cp936) {
    std::string utf8;
    // Most double-byte characters take three bytes in UTF-8, hence half as much again; it is only
    // a first guess, and the string can still grow.
    utf8.reserve(cp936.size() + cp936.size() / 2);
    AppendCp936AsUtf8(cp936, utf8);
    return utf8;
}

// Walks the bytes just as AppendCp936AsUtf8 does, so text that passes here converts without any
// U+FFFD put in for an unknown byte.
bool IsWellFormedCp936(std::string_view bytes, std::size_t& badAt) {
    for (std::size_t at = 0; at < bytes.size();) {
        at += AsciiRun(bytes, at);
        if (at >= bytes.size()) break;
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead == kEuroByte) {
            ++at;
            continue;
        }
        const auto trail = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        if (Table().Decode(lead, trail) == 0) {
            // This is the lead byte's offset even when the trail byte is the wrong one; badAt is
            // left alone on success.
            badAt = at;
            return false;
        }
        at += 2;
    }
    return true;
}

bool IsWellFormedUtf8(std::string_view bytes, std::size_t& badAt) {
    for (std::size_t at = 0; at < bytes.size();) {
        at += AsciiRun(bytes, at);
        if (at >= bytes.size()) break;
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(bytes, at, codePoint);
        if (length == 0) {
            badAt = at;
            return false;
        }
        at += length;
    }
    return true;
}

std::uint32_t Cp936PairToCodePoint(unsigned char lead, unsigned char trail) { return Table().Decode(lead, trail); }

std::uint16_t CodePointToCp936(std::uint32_t codePoint) { return Table().Encode(codePoint); }

std::size_t Cp936CharactersBefore(std::string_view text, std::size_t offset) {
    std::size_t characters = 0;
    // An offset in the middle of a pair counts that character: offset 1 in a two-byte character
    // gives 1.
    for (std::size_t at = 0; at < offset && at < text.size(); ++characters) at += Cp936CharacterLength(text, at);
    return characters;
}

std::size_t Utf8CharactersBefore(std::string_view utf8, std::size_t offset) {
    std::size_t characters = 0;
    // Counts the bytes that begin a character and passes over continuation bytes, so offsets 1 to
    // 3 in a three-byte character all give 1.
    for (std::size_t at = 0; at < offset && at < utf8.size(); ++at)
        characters += (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
    return characters;
}

bool HasNonAscii(std::string_view bytes) { return AsciiRun(bytes, 0) != bytes.size(); }

std::string AsciiLower(std::string_view text) {
    // The copy keeps the length, so an offset found in it also fits the original, as the ".png"
    // test in AssetPaths relies on. No locale is involved.
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
