// Decoding text from strangers: byte-order marks, UTF-8, UTF-16 with odd
// lengths and lone surrogates, code page 936 both ways, each line's encoding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Require.h"

#include "Cp936.h"
#include "TextDecoding.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Code page 936 that the table knows comes back from UTF-8 byte for byte.
    std::size_t badAt = 0;
    if (IsWellFormedCp936(input, badAt)) {
        const std::string utf8 = Cp936ToUtf8(input);
        REQUIRE(IsWellFormedUtf8(utf8, badAt));
        std::string back;
        Unrepresentable bad;
        REQUIRE(Utf8ToCp936(utf8, back, bad));
        REQUIRE(back == input);
    } else {
        REQUIRE(badAt < input.size());
    }
    // UTF-8 that code page 936 can hold comes back the same way round.
    if (IsWellFormedUtf8(input, badAt)) {
        std::string cp936;
        Unrepresentable bad;
        if (Utf8ToCp936(input, cp936, bad)) REQUIRE(Cp936ToUtf8(cp936) == input);
        else REQUIRE(bad.offset < input.size() && !bad.invalidUtf8);
    }
    // Reading for people never loses a character's place.
    std::string forReading;
    Unrepresentable bad;
    Utf8ToCp936ForReading(input, forReading, bad);

    // Whole files, found and forced, with and without marks.
    for (const std::optional<Encoding> told : {std::optional<Encoding>(), std::optional(Encoding::Utf8),
                                               std::optional(Encoding::Cp936)}) {
        std::string bytes = input;
        DecodedText decoded;
        const bool ok = DecodeText(bytes, told, decoded);
        REQUIRE(decoded.text.data() >= bytes.data() && decoded.text.data() + decoded.text.size() <= bytes.data() + bytes.size());
        if (!ok) continue;
        RowReader lines(decoded.text, RowEnds::Lf);
        std::string_view line;
        std::size_t count = 0;
        while (lines.Next(line)) {
            ++count;
            // A line is read in an encoding it is text in, or named broken at a byte inside it.
            const LineReading reading = decoded.ReadLine(line);
            switch (reading.text) {
                case LineText::Ascii: REQUIRE(!HasNonAscii(line)); break;
                case LineText::Encoded:
                    REQUIRE(IsTextIn(reading.encoding, line, badAt));
                    break;
                case LineText::Broken: REQUIRE(reading.badAt < line.size() && !reading.otherThanFile); break;
            }
            // A line that reads in its file's encoding is never blamed for another, but for
            // Chinese in UTF-8 (three-byte sequences) that happens to read as GBK too.
            if (reading.otherThanFile) {
                const bool readsAsFile = IsTextIn(decoded.BytesIn(), line, badAt);
                bool longSequence = false;
                for (const char c : line) longSequence = longSequence || static_cast<unsigned char>(c) >= 0xE0;
                REQUIRE(!readsAsFile || (reading.encoding == Encoding::Utf8 && longSequence && !decoded.forced));
            }
        }
        REQUIRE(count <= decoded.text.size());
    }
    return 0;
}
