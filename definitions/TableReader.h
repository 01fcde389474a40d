#pragma once

// Rows of a table as spreadsheets write it, tab-separated or comma-separated
// (Excel's and WPS's "CSV"): rows end at LF, CR LF or a lone CR; a cell in
// double quotes ("a ""b"" c") is unquoted, and may hold separators and line
// ends; empty cells after the last value are padding.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct TableRow {
    std::size_t number = 0;            // the line the row starts on, from 1
    std::string_view text;             // the row as the table holds it
    std::vector<std::string_view> cells;  // the first cells, up to the reader's limit
    std::size_t cellCount = 0;         // all cells up to the last that is not empty
};

// What separates a table's cells: a comma for a file named .csv, or whose
// first row (not blank, not a # comment) holds commas and no tab; else a tab.
char TableSeparatorOf(std::string_view text, std::string_view name);

class TableReader {
public:
    // Keeps at most maxCells cells of a row; the rest are only counted, so a
    // row of a million tabs costs nothing.
    TableReader(std::string_view text, std::size_t maxCells, char separator = '\t')
        : m_text(text), m_maxCells(maxCells), m_separator(separator) {}
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;
    // The next row; false at the end. Its views last until the next call.
    bool Next(TableRow& row);

private:
    // A quoted cell from m_at (at its opening quote): true, with the cell, when
    // its closing quote ends the cell; false when the quotes are the value's own.
    bool QuotedCell(std::string_view& cell, std::size_t& end, std::size_t& lineEnds);

    std::string_view m_text;
    std::size_t m_maxCells;
    char m_separator;
    std::size_t m_at = 0;
    std::size_t m_line = 0;
    std::deque<std::string> m_unquoted;  // the cells that quotes held, of the current row
};
