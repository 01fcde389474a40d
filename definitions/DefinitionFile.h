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

// A change that mends a finding: the characters of the line from column up to
// end (1-based, as a finding's column) replaced, with a title for people.
struct FindingFix {
    std::size_t column = 1, end = 1;
    std::string replacement;  // UTF-8
    std::string english, chinese;  // the title
    const std::string& Title(bool inChinese) const { return inChinese ? chinese : english; }
};

// Something a reader of the file should look at, in words (UTF-8): its
// severity is its rule's. Where it stands is counted in characters of the
// line, as --check prints it; each front end converts that to its own units.
struct Finding {
    Finding() = default;
    Finding(Rule rule, std::size_t column, std::size_t end, std::size_t field, std::string text)
        : rule(rule), severity(SpecOf(rule).severity), column(column), end(end), field(field), text(std::move(text)) {}

    Rule rule = Rule::UnknownKeyword;
    Severity severity = Severity::Error;
    std::size_t column = 1;  // 1-based, in characters: where the field or fault starts
    std::size_t end = 1;     // where what it is about ends: past its last character
    std::size_t field = 0;   // the field it stands in: 0 the keyword, then the values (the commas before column)
    std::string text;
    std::vector<FindingFix> fixes;  // what would mend it, best first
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
// A fix that writes a text (UTF-8) in place of the characters from column to end: "write TEXT".
FindingFix WriteFix(std::size_t column, std::size_t end, std::string replacement);
// A fix that deletes them: "delete NAME", named in each language.
FindingFix DeleteFix(std::size_t column, std::size_t end, const std::string& english, const std::string& chinese);
// The field a byte of a line (code page 936) stands in: the commas before it.
std::size_t FieldAt(std::string_view cp936, std::size_t offset);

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
