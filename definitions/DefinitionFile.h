#pragma once

// A definition file read back line by line: each line in its own encoding,
// turned into code page 936 for reading, with what is wrong with it in words.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "DefinitionReader.h"
#include "FindingRules.h"
#include "OddCharacters.h"
#include "TextDecoding.h"

// Something a reader of the file should look at, in words (UTF-8): its
// severity is its rule's.
struct Finding {
    Finding() = default;
    Finding(Rule rule, std::size_t column, std::string text)
        : rule(rule), severity(SpecOf(rule).severity), column(column), text(std::move(text)) {}

    Rule rule = Rule::UnknownKeyword;
    Severity severity = Severity::Error;
    std::size_t column = 1;  // 1-based, in characters: where the field or fault starts
    std::string text;
};

struct FileLine {
    std::size_t number = 0;
    std::string_view bytes;           // as the file holds it (UTF-8 for UTF-16 files)
    LineReading reading;              // the encoding its bytes are read in, and what is wrong with them
    std::string cp936;                // the line in code page 936, for reading
    ParsedLine parsed;                // cp936 split at its commas
    std::vector<OddCharacter> odd;    // invisible characters and spaces other than ASCII's, in cp936 (with findings)
    std::vector<Finding> findings;
};

// A part of a line's cp936 as the file holds it, in UTF-8: a character that
// code page 936 lacks shows as itself, not as its stand-in.
std::string ShownText(const FileLine& line, std::string_view part);

class DefinitionFileReader {
public:
    // Without findings, only each line in code page 936 (for a first look over many files).
    DefinitionFileReader(const DecodedText& text, bool chinese, bool findings = true)
        : m_text(text), m_chinese(chinese), m_findings(findings), m_rows(text.text, RowEnds::Lf) {}
    // The next line (blank lines too, with no findings); false at the end.
    bool Next(FileLine& line);
    // One line of the text, numbered as given.
    void Read(std::string_view bytes, std::size_t number, FileLine& line) const;

private:
    const DecodedText& m_text;
    const bool m_chinese;
    const bool m_findings;
    RowReader m_rows;
};
