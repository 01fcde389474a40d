#include "TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Cp936.h"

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
            if (at + 3 >= bytes.size()) return false;
            const std::uint32_t low = unit(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        AppendUtf8(codePoint, utf8);
    }
    return at == bytes.size();
}

// UTF-16 without a mark: text of tables and definition lines is mostly ASCII
// (keywords, numbers, tabs, commas, line ends), whose high byte is zero, and
// no other encoding of text holds zero bytes.
bool LooksLikeUtf16(std::string_view bytes, bool& bigEndian) {
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
    std::size_t zeroEven = 0, zeroOdd = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        zeroEven += bytes[at] == '\0';
        zeroOdd += bytes[at + 1] == '\0';
    }
    const std::size_t units = bytes.size() / 2;
    bigEndian = zeroEven > zeroOdd;
    const std::size_t high = bigEndian ? zeroEven : zeroOdd, low = bigEndian ? zeroOdd : zeroEven;
    return high * 4 >= units && low * 8 <= high;
}

bool DecodeUtf16(std::string& bytes, std::size_t skip, bool bigEndian, DecodedText& decoded) {
    decoded.encoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    std::string utf8;
    const bool ok = Utf16ToUtf8(std::string_view(bytes).substr(skip), bigEndian, utf8);
    bytes.swap(utf8);
    std::string().swap(utf8);
    decoded.text = bytes;
    if (!ok) {
        // The row where the text breaks: the rows decoded so far, and one more.
        RowReader rows(decoded.text);
        std::string_view row;
        while (rows.Next(row)) {}
        decoded.badRow =
            rows.Number() + (decoded.text.empty() || decoded.text.back() == '\n' || decoded.text.back() == '\r');
    }
    return ok;
}

void FindLineEnds(DecodedText& decoded) {
    const std::string_view text = decoded.text;
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) decoded.lineEnds = LineEnds::None;
    else if (text[end] == '\n') decoded.lineEnds = LineEnds::Lf;
    else decoded.lineEnds = end + 1 < text.size() && text[end + 1] == '\n' ? LineEnds::CrLf : LineEnds::Cr;
    decoded.endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

LineEncoding ClassifyLine(std::string_view line) {
    if (!HasNonAscii(line)) return LineEncoding::Ascii;
    std::size_t badAt = 0;
    const bool gbk = IsWellFormedCp936(line, badAt);
    if (IsWellFormedUtf8(line, badAt)) {
        // GBK text can happen to be UTF-8 too (石头 is CA AF CD B7), but only of
        // two-byte sequences; Chinese in UTF-8 takes three bytes a character.
        bool longSequence = false;
        for (const char c : line) longSequence = longSequence || (static_cast<unsigned char>(c) & 0xF0) >= 0xE0;
        return gbk && !longSequence ? LineEncoding::Cp936 : LineEncoding::Utf8;
    }
    return gbk ? LineEncoding::Cp936 : LineEncoding::Neither;
}

LineEncoding DecodedText::LineIn(std::string_view line) const {
    // A line that reads as the encoding it was told to is taken so; any other
    // line reads as what it is (UTF-8 first: GBK text is hardly ever UTF-8).
    if (forced && HasNonAscii(line)) {
        std::size_t badAt = 0;
        if (encoding == TextEncoding::Cp936 && IsWellFormedCp936(line, badAt)) return LineEncoding::Cp936;
        if (encoding == TextEncoding::Utf8 && IsWellFormedUtf8(line, badAt)) return LineEncoding::Utf8;
    }
    return ClassifyLine(line);
}

bool DecodeText(std::string& bytes, EncodingChoice choice, DecodedText& decoded) {
    const std::string_view all(bytes);
    decoded = {};
    bool bigEndian = false;
    if (all.substr(0, 3) == "\xEF\xBB\xBF") {
        decoded.encoding = TextEncoding::Utf8;
        decoded.byteOrderMark = true;
        decoded.text = all.substr(3);
    } else if (all.substr(0, 2) == "\xFF\xFE" || all.substr(0, 2) == "\xFE\xFF") {
        decoded.byteOrderMark = true;
        const bool ok = DecodeUtf16(bytes, 2, all[0] == '\xFE', decoded);
        FindLineEnds(decoded);
        return ok;
    } else if (LooksLikeUtf16(all, bigEndian)) {
        const bool ok = DecodeUtf16(bytes, 0, bigEndian, decoded);
        FindLineEnds(decoded);
        return ok;
    } else {
        decoded.text = all;
        if (choice != EncodingChoice::Detect) {
            decoded.forced = true;
            decoded.encoding = choice == EncodingChoice::Cp936 ? TextEncoding::Cp936 : TextEncoding::Utf8;
        } else {
            // Each line counts for the encoding it reads as; most lines decide.
            RowReader lines(decoded.text, RowEnds::Lf);
            std::string_view line;
            while (lines.Next(line)) {
                switch (ClassifyLine(line)) {
                    case LineEncoding::Utf8: ++decoded.linesInUtf8; break;
                    case LineEncoding::Cp936: ++decoded.linesInCp936; break;
                    case LineEncoding::Neither: ++decoded.linesInCp936; break;  // bytes beyond UTF-8: not UTF-8 text
                    case LineEncoding::Ascii: break;
                }
            }
            if (decoded.linesInUtf8 + decoded.linesInCp936 == 0) decoded.encoding = TextEncoding::Ascii;
            else decoded.encoding = decoded.linesInUtf8 >= decoded.linesInCp936 ? TextEncoding::Utf8 : TextEncoding::Cp936;
        }
    }
    FindLineEnds(decoded);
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
        rowEnd = end = static_cast<std::size_t>(static_cast<const char*>(cr) - m_text.data());
        if (end + 1 < m_text.size() && m_text[end + 1] == '\n') ++end;
    }
    row = m_text.substr(m_at, rowEnd - m_at);
    m_at = end + 1;
    ++m_number;
    return true;
}
