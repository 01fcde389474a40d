#pragma once

// Reading a tab-separated file as spreadsheets write it: the byte-order mark
// chooses the encoding, and rows end at LF, CR LF or a lone CR.
#include <cstddef>
#include <string>
#include <string_view>

enum class InputEncoding { Utf8, Cp936, Utf16LE, Utf16BE };

struct DecodedInput {
    InputEncoding encoding = InputEncoding::Utf8;
    bool textIsCp936 = false;  // text holds code page 936 bytes; else UTF-8
    std::string_view text;     // the rows, without the mark
    std::size_t badRow = 0;    // UTF-16 that cannot be read: the row where it breaks
};

// How a file's encoding is chosen when it has no byte-order mark.
enum class EncodingChoice {
    Detect,  // UTF-8 when the bytes are UTF-8 with some text beyond ASCII, else code page 936
    Utf8,
    Cp936,
};

// Decodes a whole file: a byte-order mark picks UTF-8 or UTF-16, else the
// choice does. UTF-16 is turned into UTF-8 in place of the bytes (so the two
// are never held at once for long); other text is viewed where it is.
// False when UTF-16 text holds a lone surrogate or an odd byte.
bool DecodeText(std::string& bytes, EncodingChoice choice, DecodedInput& input);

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
