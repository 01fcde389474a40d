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

// Decodes a whole file. UTF-16 is turned into UTF-8 in place of the bytes (so
// the two are never held at once for long); other text is viewed where it is.
// Without a mark, text is UTF-8, or code page 936 when gbkWithoutMark.
// False when UTF-16 text holds a lone surrogate or an odd byte.
bool DecodeInput(std::string& bytes, bool gbkWithoutMark, DecodedInput& input);

// The rows of a text, one by one, numbered from 1.
class RowReader {
public:
    explicit RowReader(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& row);
    std::size_t Number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_number = 0;
};
