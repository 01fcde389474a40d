/*
 * Turns the raw bytes of a file into text and cuts that text into rows. DecodeText looks for a
 * byte-order mark first and falls back on the caller's choice; its result is a view into the
 * caller's string, which must therefore outlive it and stay unchanged. RowReader then walks such a
 * view without copying, and DecodeText uses it too, to find the row where UTF-16 breaks.
 */
#include "TextInput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "TextEncoding.h"

namespace {

// UTF-16 in the given byte order to UTF-8; false at a lone surrogate or an odd byte.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& utf8) {
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    utf8.reserve(bytes.size() / 2 + bytes.size() / 4);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        std::uint32_t codePoint = unit(at);
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            // The second half needs bytes at + 2 and at + 3; a high surrogate without them is a
            // lone one.
            if (at + 3 >= bytes.size()) return false;
            const std::uint32_t low = unit(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        AppendUtf8(codePoint, utf8);
    }
    // The loop stops with one byte over when the length is odd, and that byte makes the text
    // invalid.
    return at == bytes.size();
}

}  // namespace

bool DecodeText(std::string& bytes, EncodingChoice choice, DecodedInput& input) {
    const std::string_view all(bytes);
    input = {};
    if (all.substr(0, 3) == "\xEF\xBB\xBF") {
        input.text = all.substr(3);
        return true;
    }
    if (all.substr(0, 2) == "\xFF\xFE" || all.substr(0, 2) == "\xFE\xFF") {
        const bool bigEndian = all[0] == '\xFE';
        input.encoding = bigEndian ? InputEncoding::Utf16BE : InputEncoding::Utf16LE;
        std::string utf8;
        const bool ok = Utf16ToUtf8(all.substr(2), bigEndian, utf8);
        // After the swap, the views into the old bytes are stale; the next line frees that
        // storage, and input.text is set from the new contents.
        bytes.swap(utf8);
        std::string().swap(utf8);
        input.text = bytes;
        if (!ok) {
            // The row where the text breaks: the rows decoded so far, and one more.
            RowReader rows(input.text);
            std::string_view row;
            while (rows.Next(row)) {}
            // After a line end the break lies in the next row, which the reader has not counted.
            // With "a\nb" decoded it is row 2, with "a\n" also row 2, and with nothing decoded row
            // 1.
            input.badRow = rows.Number() + (input.text.empty() || input.text.back() == '\n' || input.text.back() == '\r');
        }
        return ok;
    }
    bool cp936 = choice == EncodingChoice::Cp936;
    if (choice == EncodingChoice::Detect) {
        std::size_t badAt = 0;
        // Pure ASCII is valid in both encodings, so it goes to code page 936; UTF-8 needs at least
        // one byte from 0x80 up as evidence.
        cp936 = !IsWellFormedUtf8(all, badAt) ||
                std::none_of(all.begin(), all.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    input.encoding = cp936 ? InputEncoding::Cp936 : InputEncoding::Utf8;
    input.textIsCp936 = cp936;
    input.text = all;
    return true;
}

bool RowReader::Next(std::string_view& row) {
    if (m_at >= m_text.size()) return false;
    std::size_t end = m_text.find('\n', m_at);
    if (end == std::string_view::npos) end = m_text.size();
    std::size_t rowEnd = end;
    if (m_ends == RowEnds::Lf) {
        if (rowEnd > m_at && m_text[rowEnd - 1] == '\r') --rowEnd;  // the CR of a CR LF
    } else if (const void* cr = std::memchr(m_text.data() + m_at, '\r', end - m_at)) {
        // The first CR before the LF ends the row, and an LF right after it is swallowed, or CR LF
        // would yield an extra empty row.
        rowEnd = end = static_cast<std::size_t>(static_cast<const char*>(cr) - m_text.data());
        if (end + 1 < m_text.size() && m_text[end + 1] == '\n') ++end;
    }
    row = m_text.substr(m_at, rowEnd - m_at);
    m_at = end + 1;
    ++m_number;
    return true;
}
