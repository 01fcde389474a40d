#pragma once

// Text from files that players did not write: the encoding is found, never
// assumed. A byte-order mark names UTF-8 or UTF-16; UTF-16 without a mark is
// recognised by its zero bytes; other text is read line by line, each line
// as ASCII, UTF-8 or code page 936 (GBK), and the file's encoding is that of
// most of its lines, so that a line in another encoding is found, not garbled.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Encoding.h"

enum class LineEnds { Lf, CrLf, Cr };

// What a line's bytes are.
enum class LineText {
    Ascii,    // ASCII alone, which reads alike in every encoding
    Encoded,  // text in one encoding
    Broken,   // bytes that no encoding that fits reads: read in the file's, with stand-ins
};

// How one line of a text reads: the one rule for every mode and the page.
struct LineReading {
    LineText text = LineText::Ascii;
    // What the bytes are read in: their own encoding, or for ASCII and broken
    // lines the file's (UTF-8 for UTF-16 files, whose text is turned into UTF-8).
    Encoding encoding = Encoding::Utf8;
    // Text in another encoding than the rest of the file: the game reads it garbled.
    bool otherThanFile = false;
    std::size_t badAt = 0;  // broken lines: the first byte that is not text in `encoding`
};

struct DecodedText {
    std::optional<Encoding> encoding;  // the file's, or its most lines'; none for ASCII alone
    bool byteOrderMark = false;
    std::string_view text;             // after the mark; UTF-16 is turned into UTF-8
    bool forced = false;               // the encoding was given, not found
    std::optional<LineEnds> lineEnds;  // the first line end
    bool endsWithLineEnd = false;
    std::size_t badRow = 0;  // UTF-16 that cannot be read: the row where it breaks

    // The encoding the text's bytes are in: code page 936 for a GBK file, else
    // UTF-8 (UTF-16 is turned into UTF-8 when decoded).
    Encoding BytesIn() const { return encoding == Encoding::Cp936 ? Encoding::Cp936 : Encoding::Utf8; }
    // How one line of the text reads.
    LineReading ReadLine(std::string_view line) const;
};

// Decodes a whole file. UTF-16 is turned into UTF-8 in place of the bytes
// (so the two are never held at once for long); other text is viewed where it
// is. An encoding the reader was told (told) is taken instead of found, but
// for a byte-order mark. False when UTF-16 text holds a lone surrogate or an
// odd last byte.
bool DecodeText(std::string& bytes, std::optional<Encoding> told, DecodedText& decoded);
// Whether bytes are well-formed text in an encoding; on failure, badAt is the
// offset of the first byte that is not.
bool IsTextIn(Encoding encoding, std::string_view bytes, std::size_t& badAt);

// How a line counts toward its file's encoding, when the file has no mark and
// none is told: lines that read one way only, by most lines; where there are
// none, what the lines that read both ways mean.
enum class EncodingVote : unsigned char { None, Utf8, Cp936, MeansUtf8, MeansCp936 };
EncodingVote EncodingVoteOf(std::string_view line);
struct EncodingVotes {
    long utf8 = 0, cp936 = 0, meantUtf8 = 0, meantCp936 = 0;
    // A line's vote counted (times -1: taken back).
    void Add(EncodingVote vote, long times = 1);
    // The file's encoding; none for ASCII alone.
    std::optional<Encoding> Outcome() const;
};

// A single line read as a file of its own.
LineReading ReadLineAlone(std::string_view line);

// A line's bytes as UTF-8 for people: converted from the encoding it is read
// in, each byte that is not text there shown as U+FFFD (its finding names it).
std::string LineForPeople(std::string_view bytes, Encoding encoding);

// Where rows end: a spreadsheet's rows at LF, CR LF or a lone CR; a definition
// file's lines at LF (a CR just before it belongs to the line end), so that a
// CR elsewhere stays in the line to be reported.
enum class RowEnds { LfCrLfOrCr, Lf };

// The rows of a text, one by one, numbered from 1.
class RowReader {
public:
    explicit RowReader(std::string_view text, RowEnds ends = RowEnds::LfCrLfOrCr) : m_text(text), m_ends(ends) {}
    bool Next(std::string_view& row);
    std::size_t Number() const { return m_number; }

private:
    std::string_view m_text;
    RowEnds m_ends;
    std::size_t m_at = 0;
    std::size_t m_number = 0;
};
