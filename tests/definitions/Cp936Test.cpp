// The code page 936 table: generated from glibc's converter, the same both ways.
#include <gtest/gtest.h>
#include <iconv.h>

#include "Cp936.h"
#include "TextDecoding.h"

namespace {

// Compares the table with iconv for each lead byte and each trail byte in the loops' ranges, with
// 0 standing for a pair that has no character.
TEST(Cp936Table, IsWhatTheConverterGivesOutsideThePrivateUseArea) {
    iconv_t cd = iconv_open("UTF-32LE", "CP936");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::size_t pairs = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            // Resets the converter so that a rejected pair cannot affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[8] = {};
            char *inPtr = in, *outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 2, outLeft = sizeof out;
            std::uint32_t expected = 0;
            // A pair counts only if both bytes are consumed and exactly one four-byte code point
            // comes out; trail 0x7F is never tried and stays 0.
            if (trail != 0x7F && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                inLeft == 0 && outLeft == sizeof out - 4)
                expected = out[0] | out[1] << 8 | out[2] << 16 | static_cast<std::uint32_t>(out[3]) << 24;
            // Private use results are expected as 0, so the table must leave those pairs
            // undefined.
            if (expected >= 0xE000 && expected <= 0xF8FF) expected = 0;
            ASSERT_EQ(Cp936PairToCodePoint(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)), expected)
                << std::hex << lead << " " << trail;
            pairs += expected != 0;
        }
    iconv_close(cd);
    EXPECT_EQ(pairs, 21791u);
}

// Collects each pair the table defines into one string, then sends it to UTF-8 and back, which
// also checks that no two pairs share a code point.
TEST(Cp936Table, EveryPairAndTheEuroComeBackBothWays) {
    std::string all;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::uint32_t codePoint = Cp936PairToCodePoint(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (!codePoint) continue;
            EXPECT_EQ(CodePointToCp936(codePoint), lead << 8 | trail);
            all += static_cast<char>(lead);
            all += static_cast<char>(trail);
        }
    // The euro is the single byte 0x80, which the pair loops cannot produce.
    all += '\x80';
    std::size_t badAt = 0;
    ASSERT_TRUE(IsWellFormedCp936(all, badAt));
    std::string back;
    Unrepresentable bad;
    ASSERT_TRUE(Utf8ToCp936(Cp936ToUtf8(all), back, bad)) << bad.codePoint;
    EXPECT_TRUE(back == all);
    EXPECT_EQ(CodePointToCp936(0x20AC), 0x80);
}

TEST(Cp936Table, StepsOverWholeCharacters) {
    // The trail byte of 乗 (81 5C... here 0x81 0x7B "{") must not be taken for a brace or a comma.
    const std::string text = "a\x81\x7B,\x80";
    // The bytes are a, 81 7B, a comma and 80. The character at offset 1 takes two bytes, and two
    // characters come before the comma at offset 3.
    EXPECT_EQ(Cp936CharacterLength(text, 1), 2u);
    EXPECT_EQ(Cp936CharactersBefore(text, 3), 2u);
    EXPECT_EQ(Cp936CharacterLength(text, 4), 1u);
    EXPECT_EQ(Cp936CharacterLength("\x81", 0), 1u);  // a lone lead byte at the end
}

}  // namespace
