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
    // The first bytes tell: a table's first rows are as ASCII as the rest.
    bytes = bytes.substr(0, 1 << 16);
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
    decoded.encoding = bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE;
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
    if (end == std::string_view::npos) decoded.lineEnds.reset();
    else if (text[end] == '\n') decoded.lineEnds = LineEnds::Lf;
    else decoded.lineEnds = end + 1 < text.size() && text[end + 1] == '\n' ? LineEnds::CrLf : LineEnds::Cr;
    decoded.endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// How a line's bytes can read, before its file is known.
enum class Readings { Ascii, Utf8Only, Cp936Only, Both, Neither };

// UTF-8 first; GBK only where that decides. Chinese in UTF-8 takes three
// bytes a character, which GBK text hardly ever forms as well-formed UTF-8:
// such a line is UTF-8 even where it happens to read as GBK too.
Readings ReadingsOf(std::string_view line) {
    if (!HasNonAscii(line)) return Readings::Ascii;
    std::size_t badAt = 0;
    const bool utf8 = IsWellFormedUtf8(line, badAt);
    if (utf8) {
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0xE0) return Readings::Utf8Only;
    }
    const bool cp936 = IsWellFormedCp936(line, badAt);
    if (utf8) return cp936 ? Readings::Both : Readings::Utf8Only;
    return cp936 ? Readings::Cp936Only : Readings::Neither;
}

enum class Script { None, Latin, Greek, Cyrillic };

// The script of a letter that names in Latin with accents, Greek or Cyrillic hold.
Script LetterScript(std::uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
    if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return Script::Latin;
    if (c == 0x386 || (c >= 0x388 && c <= 0x3CE && c != 0x38B && c != 0x38D && c != 0x3A2)) return Script::Greek;
    if (c >= 0x400 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489)) return Script::Cyrillic;
    return Script::None;
}

// What a line that reads both as UTF-8 (of two-byte characters) and as GBK
// means. The UTF-8 reading must be letters, in words of one script, or the GBK reading
// must hold a pair outside GB2312's common range (a second byte below 0xA1),
// which Chinese text does not: 石头 (CA AF CD B7) reads as "ʯͷ", no letters,
// while Müller and Ωμέγα are words. Chinese stays the tie-break.
Encoding MeaningOf(std::string_view line) {
    bool outsideGb2312 = false, inWords = true;
    Script wordScript = Script::None;
    std::size_t wordLength = 0;
    bool wordBeyondAscii = false, wordMixed = false;
    const auto endWord = [&] {
        if (wordBeyondAscii && (wordLength < 2 || wordMixed)) inWords = false;
        wordScript = Script::None;
        wordLength = 0;
        wordBeyondAscii = wordMixed = false;
    };
    for (std::size_t at = 0; at < line.size();) {
        std::uint32_t c = 0;
        const std::size_t length = DecodeUtf8(line, at, c);
        const Script script = LetterScript(c);
        if (length == 2) {
            if (script == Script::None) return Encoding::Cp936;
            outsideGb2312 = outsideGb2312 || static_cast<unsigned char>(line[at + 1]) < 0xA1;
            wordBeyondAscii = true;
        }
        if (script == Script::None) {
            endWord();
        } else {
            if (wordLength && script != wordScript) wordMixed = true;
            wordScript = script;
            ++wordLength;
        }
        at += length ? length : 1;
    }
    endWord();
    return outsideGb2312 || inWords ? Encoding::Utf8 : Encoding::Cp936;
}

// The file's encoding from its lines: those that read one way only decide,
// by most lines (bytes that read as neither are not UTF-8 text); where none
// does, what the lines that read both ways mean decides.
std::optional<Encoding> FileEncodingOf(std::string_view text) {
    EncodingVotes votes;
    RowReader lines(text, RowEnds::Lf);
    for (std::string_view line; lines.Next(line);) votes.Add(EncodingVoteOf(line));
    return votes.Outcome();
}

}  // namespace

EncodingVote EncodingVoteOf(std::string_view line) {
    switch (ReadingsOf(line)) {
        case Readings::Ascii: return EncodingVote::None;
        case Readings::Utf8Only: return EncodingVote::Utf8;
        case Readings::Cp936Only:
        case Readings::Neither: return EncodingVote::Cp936;
        case Readings::Both: return MeaningOf(line) == Encoding::Utf8 ? EncodingVote::MeansUtf8 : EncodingVote::MeansCp936;
    }
    return EncodingVote::None;
}

void EncodingVotes::Add(EncodingVote vote, long times) {
    switch (vote) {
        case EncodingVote::None: break;
        case EncodingVote::Utf8: utf8 += times; break;
        case EncodingVote::Cp936: cp936 += times; break;
        case EncodingVote::MeansUtf8: meantUtf8 += times; break;
        case EncodingVote::MeansCp936: meantCp936 += times; break;
    }
}

std::optional<Encoding> EncodingVotes::Outcome() const {
    if (utf8 + cp936 > 0) return utf8 >= cp936 ? Encoding::Utf8 : Encoding::Cp936;
    if (meantUtf8 + meantCp936 > 0) return meantUtf8 > meantCp936 ? Encoding::Utf8 : Encoding::Cp936;
    return std::nullopt;
}

LineReading DecodedText::ReadLine(std::string_view line) const {
    LineReading reading;
    reading.encoding = BytesIn();
    const Readings readings = ReadingsOf(line);
    if (readings == Readings::Ascii) return reading;
    reading.text = LineText::Encoded;
    if (forced) {
        // A line that reads in the encoding the reader was told is taken so.
        std::size_t badAt = 0;
        if (IsTextIn(reading.encoding, line, badAt)) return reading;
    }
    // A line that reads both ways is read as its file is.
    bool fitsFile = readings == Readings::Both;
    if (encoding) {
        switch (*encoding) {
            case Encoding::Utf8: fitsFile = fitsFile || readings == Readings::Utf8Only; break;
            case Encoding::Cp936: fitsFile = fitsFile || readings == Readings::Cp936Only; break;
            case Encoding::Utf16LE:
            case Encoding::Utf16BE: return reading;  // turned into UTF-8 when decoded
        }
    }
    if (fitsFile) return reading;
    if (readings == Readings::Neither) {
        reading.text = LineText::Broken;
        IsTextIn(reading.encoding, line, reading.badAt);
        return reading;
    }
    reading.encoding = readings == Readings::Utf8Only ? Encoding::Utf8 : Encoding::Cp936;
    reading.otherThanFile = true;
    return reading;
}

bool IsTextIn(Encoding encoding, std::string_view bytes, std::size_t& badAt) {
    switch (encoding) {
        case Encoding::Utf8: return IsWellFormedUtf8(bytes, badAt);
        case Encoding::Cp936: return IsWellFormedCp936(bytes, badAt);
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            std::string utf8;
            badAt = 0;
            return Utf16ToUtf8(bytes, encoding == Encoding::Utf16BE, utf8);
        }
    }
    return false;
}

LineReading ReadLineAlone(std::string_view line) {
    std::string bytes(line);
    DecodedText text;
    DecodeText(bytes, std::nullopt, text);
    LineReading reading = text.ReadLine(bytes);
    return reading;
}

std::string LineForPeople(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Cp936) return Cp936ToUtf8(bytes);
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(bytes, at, codePoint);
        if (length) utf8.append(bytes.substr(at, length));
        else AppendUtf8(0xFFFD, utf8);
        at += length ? length : 1;
    }
    return utf8;
}

bool DecodeText(std::string& bytes, std::optional<Encoding> told, DecodedText& decoded) {
    const std::string_view all(bytes);
    decoded = {};
    bool bigEndian = false;
    if (all.substr(0, 3) == "\xEF\xBB\xBF") {
        decoded.encoding = Encoding::Utf8;
        decoded.byteOrderMark = true;
        decoded.text = all.substr(3);
    } else if (all.substr(0, 2) == "\xFF\xFE" || all.substr(0, 2) == "\xFE\xFF") {
        decoded.byteOrderMark = true;
        const bool ok = DecodeUtf16(bytes, 2, all[0] == '\xFE', decoded);
        FindLineEnds(decoded);
        return ok;
    } else if (told == Encoding::Utf16LE || told == Encoding::Utf16BE) {
        const bool ok = DecodeUtf16(bytes, 0, told == Encoding::Utf16BE, decoded);
        decoded.forced = true;
        FindLineEnds(decoded);
        return ok;
    } else if (!told && LooksLikeUtf16(all, bigEndian)) {
        const bool ok = DecodeUtf16(bytes, 0, bigEndian, decoded);
        FindLineEnds(decoded);
        return ok;
    } else {
        decoded.text = all;
        if (told) {
            decoded.forced = true;
            decoded.encoding = told;
        } else {
            decoded.encoding = FileEncodingOf(decoded.text);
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
