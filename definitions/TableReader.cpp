/*
 * Splits delimited text into rows in one forward pass, without copying a cell unless it is quoted.
 * The caller picks the separator first, then calls Next until it returns false. Next tries the
 * quoted reading of a cell that opens with a quote and falls back to the plain scan when that
 * fails. Plain cells are views into the table's text, so that text must outlive the rows.
 */
#include "TableReader.h"

#include <cstdint>
#include <cstring>

namespace {

bool EndsCell(char c, char separator) { return c == separator || c == '\n' || c == '\r'; }

// Where the cell from at ends: the first separator, LF or CR, or the end. Eight
// bytes at a time: cells are short, and one scan beats a call for each.
std::size_t CellEnd(std::string_view text, std::size_t at, char separator) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    // Sets the high bit of a zero byte. XOR with a repeated character makes its matches zero: a
    // comma gives 0x2C ^ 0x2C = 0, and 0 - 1 = 0xFF has that bit.
    const auto zeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
    // Whole words only, so the load never reads past the text; the last one to seven bytes go
    // singly.
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t found =
            zeroByte(word ^ (kOnes * static_cast<unsigned char>(separator))) | zeroByte(word ^ (kOnes * '\n')) |
            zeroByte(word ^ (kOnes * '\r'));
        // The lowest flagged byte is always a true one (text is read little-endian).
        if (found) return at + static_cast<std::size_t>(__builtin_ctzll(found) >> 3);
    }
    while (at < text.size() && !EndsCell(text[at], separator)) ++at;
    return at;
}

}  // namespace

char TableSeparatorOf(std::string_view text, std::string_view name) {
    if (name.size() >= 4) {
        std::string end(name.substr(name.size() - 4));
        for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (end == ".csv") return ',';
    }
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(start, end - start);
        start = end + 1;
        // The blank test comes first because row[0] needs a row that is not empty; it also drops
        // the empty row between CR and LF.
        if (row.find_first_not_of(" \t") == std::string_view::npos || row[0] == '#') continue;
        return row.find(',') != std::string_view::npos && row.find('\t') == std::string_view::npos ? ',' : '\t';
    }
    return '\t';
}

// Leaves m_at alone, so after false the caller can reread the same cell plainly, quotes included.
bool TableReader::QuotedCell(std::string_view& cell, std::size_t& end, std::size_t& lineEnds) {
    std::string value;
    lineEnds = 0;
    for (std::size_t at = m_at + 1; at < m_text.size(); ++at) {
        const char c = m_text[at];
        if (c != '"') {
            // CR LF counts once, at its LF.
            if (c == '\n' || (c == '\r' && (at + 1 >= m_text.size() || m_text[at + 1] != '\n'))) ++lineEnds;
            value += c;
            continue;
        }
        if (at + 1 < m_text.size() && m_text[at + 1] == '"') {
            value += '"';
            ++at;
            continue;
        }
        if (at + 1 < m_text.size() && !EndsCell(m_text[at + 1], m_separator)) return false;  // text after the closing quote
        // A deque keeps its elements in place as it grows, so views of the row's earlier quoted
        // cells stay valid.
        m_unquoted.push_back(std::move(value));
        cell = m_unquoted.back();
        end = at + 1;
        return true;
    }
    return false;  // never closed
}

bool TableReader::Next(TableRow& row) {
    if (m_at >= m_text.size()) return false;
    m_unquoted.clear();
    row.cells.clear();
    row.cellCount = 0;
    row.number = ++m_line;
    const std::size_t start = m_at;
    std::size_t cells = 0;
    for (;;) {
        std::string_view cell;
        std::size_t end = 0, lineEnds = 0;
        if (m_at < m_text.size() && m_text[m_at] == '"' && QuotedCell(cell, end, lineEnds)) {
            m_line += lineEnds;
        } else {
            // The cell ends at the first tab or line end.
            end = CellEnd(m_text, m_at, m_separator);
            cell = m_text.substr(m_at, end - m_at);
        }
        if (cells < m_maxCells) row.cells.push_back(cell);
        ++cells;
        // With tabs, a, empty, b, empty gives cellCount 3.
        if (!cell.empty()) row.cellCount = cells;
        m_at = end;
        if (m_at < m_text.size() && m_text[m_at] == m_separator) {
            ++m_at;
            continue;
        }
        break;
    }
    row.text = m_text.substr(start, m_at - start);
    if (m_at < m_text.size()) m_at += m_text[m_at] == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
    if (row.cells.size() > row.cellCount) row.cells.resize(row.cellCount);
    return true;
}
