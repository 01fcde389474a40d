#pragma once

// Definition lines read back: the inverse of the composer, and what can be
// told wrong about a line without guessing. A line is its kind's keyword and
// then slotCount fields, each after one comma.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "KindCatalogue.h"

// The fields of a line: held in place for as many as a kind takes and a few
// more, so that reading a line allocates nothing; beyond that, on the heap.
class FieldList {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const std::string_view& operator[](std::size_t index) const {
        return index < kInPlace ? m_inPlace[index] : m_more[index - kInPlace];
    }
    void push_back(std::string_view field) {
        if (m_size < kInPlace) m_inPlace[m_size] = field;
        else m_more.push_back(field);
        ++m_size;
    }
    void clear() {
        m_size = 0;
        m_more.clear();
    }
    std::vector<std::string_view> ToVector() const {
        std::vector<std::string_view> all;
        for (std::size_t k = 0; k < m_size; ++k) all.push_back((*this)[k]);
        return all;
    }

    class Iterator {
    public:
        Iterator(const FieldList& list, std::size_t at) : m_list(&list), m_at(at) {}
        const std::string_view& operator*() const { return (*m_list)[m_at]; }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        const FieldList* m_list;
        std::size_t m_at;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_size}; }

private:
    static constexpr std::size_t kInPlace = kMaxParameterSlots + 3;
    std::array<std::string_view, kInPlace> m_inPlace{};
    std::vector<std::string_view> m_more;
    std::size_t m_size = 0;
};

// A line split at its commas. The views point into the line.
struct ParsedLine {
    std::string_view keyword;        // the text before the first comma
    const KindSpec* kind = nullptr;  // nullptr when no kind has that keyword
    FieldList fields;                // the texts after each comma
};

// Splits a line (code page 936 bytes, without its line end) at every comma.
// A value that held a comma shows as one field too many: how the mod itself
// would split it cannot be known, so the reader never joins fields again.
ParsedLine ParseDefinitionLine(std::string_view line);
// The same into a ParsedLine that is used again and again.
void ParseDefinitionLine(std::string_view line, ParsedLine& parsed);
// The kind whose keyword this is, or nullptr.
const KindSpec* KindWithKeyword(std::string_view keyword);

// Something a reader of the file should look at.
struct LineFinding {
    enum class What {
        UnknownKeyword,     // keyword: the text before the first comma
        TooManyFields,      // expected fields, found
        TooFewFields,       // expected fields, found
        FullWidthComma,     // "，" where a field separator belongs; expected, found (ASCII commas)
        TabBetweenValues,   // a tab where a field separator belongs (a table's cell pasted); expected, found
        LineEndInside,      // a carriage return inside the line, at offset
        ControlCharacter,   // a control character (the byte at offset) inside the line
    };
    What what;
    const KindSpec* kind = nullptr;  // the kind the line is of, where known
    std::size_t expected = 0;
    std::size_t found = 0;
    std::size_t offset = 0;
};

// What is wrong with a line (code page 936 bytes, without its line end); empty
// when nothing is. A blank line is fine.
std::vector<LineFinding> CheckDefinitionLine(std::string_view line);
// The same for a line already parsed.
std::vector<LineFinding> CheckDefinitionLine(std::string_view line, const ParsedLine& parsed);
