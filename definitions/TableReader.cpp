#include "TableReader.h"

namespace {

bool EndsCell(char c) { return c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool TableReader::QuotedCell(std::string_view& cell, std::size_t& end, std::size_t& lineEnds) {
    std::string value;
    lineEnds = 0;
    for (std::size_t at = m_at + 1; at < m_text.size(); ++at) {
        const char c = m_text[at];
        if (c != '"') {
            if (c == '\n' || (c == '\r' && (at + 1 >= m_text.size() || m_text[at + 1] != '\n'))) ++lineEnds;
            value += c;
            continue;
        }
        if (at + 1 < m_text.size() && m_text[at + 1] == '"') {
            value += '"';
            ++at;
            continue;
        }
        if (at + 1 < m_text.size() && !EndsCell(m_text[at + 1])) return false;  // text after the closing quote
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
            end = m_at;
            while (end < m_text.size() && !EndsCell(m_text[end])) ++end;
            cell = m_text.substr(m_at, end - m_at);
        }
        if (cells < m_maxCells) row.cells.push_back(cell);
        ++cells;
        if (!cell.empty()) row.cellCount = cells;
        m_at = end;
        if (m_at < m_text.size() && m_text[m_at] == '\t') {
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
