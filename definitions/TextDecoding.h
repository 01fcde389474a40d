#pragma once

// Text from files that players did not write: the encoding is found, never
// assumed. A byte-order mark names UTF-8 or UTF-16; UTF-16 without a mark is
// recognised by its zero bytes; other text is read line by line, each line
// as ASCII, UTF-8 or code page 936 (GBK), and the file's encoding is that of
// most of its lines, so that a line in another encoding is found, not garbled.
#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { Ascii, Utf8, Cp936, Utf16LE, Utf16BE };

// The encoding a reader is told to take instead of finding it.
enum class EncodingChoice { Detect, Utf8, Cp936 };

// How a line's bytes read.
enum class LineEncoding { Ascii, Utf8, Cp936, Neither };
LineEncoding ClassifyLine(std::string_view line);

enum class LineEnds { None, Lf, CrLf, Cr };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Ascii;  // the file's, or its most lines'
    bool byteOrderMark = false;
    std::string_view text;          // after the mark; UTF-16 is turned into UTF-8
    bool forced = false;            // the encoding was given, not found
    std::size_t linesInUtf8 = 0, linesInCp936 = 0;  // lines beyond ASCII, of text without a mark
    LineEnds lineEnds = LineEnds::None;             // the first line end
    bool endsWithLineEnd = false;
    std::size_t badRow = 0;  // UTF-16 that cannot be read: the row where it breaks

    // Whether the text's bytes beyond ASCII are code page 936 (else UTF-8).
    bool IsCp936() const { return encoding == TextEncoding::Cp936; }
    // How one line of the text is to be read, as its own encoding (Ascii,
    // Utf8 or Cp936), or Neither when it reads as no encoding that fits.
    LineEncoding LineIn(std::string_view line) const;
};

// Decodes a whole file. UTF-16 is turned into UTF-8 in place of the bytes
// (so the two are never held at once for long); other text is viewed where it
// is. False when UTF-16 text holds a lone surrogate or an odd last byte.
bool DecodeText(std::string& bytes, EncodingChoice choice, DecodedText& decoded);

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
