#include "TableReader.h"

#include <cstring>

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
            // The cell ends at the first tab or line end; line ends are found once a line.
            if (m_lineEnd < m_at || m_lineEnd == kUnknown) {
                const char* lf = static_cast<const char*>(std::memchr(m_text.data() + m_at, '\n', m_text.size() - m_at));
                m_lineEnd = lf ? static_cast<std::size_t>(lf - m_text.data()) : m_text.size();
                const char* cr = static_cast<const char*>(std::memchr(m_text.data() + m_at, '\r', m_lineEnd - m_at));
                if (cr) m_lineEnd = static_cast<std::size_t>(cr - m_text.data());
            }
            const char* tab = static_cast<const char*>(std::memchr(m_text.data() + m_at, '\t', m_lineEnd - m_at));
            end = tab ? static_cast<std::size_t>(tab - m_text.data()) : m_lineEnd;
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
