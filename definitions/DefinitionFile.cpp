/*
 * Turns the rows of a definition file into checked lines, whatever the file's encoding. Each row
 * is brought to code page 936 first, with a '?' for what cannot be read or held there, and is then
 * parsed from that text. When findings are wanted, the problems of encoding, odd characters,
 * keyword and value count become findings worded in one language, some with a fix worded in both.
 * Keyword, fields and offsets are places in the line's code page 936 text, so that text must stay
 * unchanged once it is parsed. Findings and fixes are placed by column, counted in characters from
 * 1.
 */
#include "DefinitionFile.h"

#include <algorithm>
#include <cstring>

#include "Cp936.h"
#include "FieldRules.h"
#include "NearWords.h"
#include "NumberForms.h"
#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kNeitherEncoding{"byte 0x{1} is neither UTF-8 nor code page 936 (GBK) text",
                                   "字节 0x{1} 既不是 UTF-8 也不是 GBK（代码页 936）文本"};
constexpr Wording kOtherEncoding{
    "this line is {1}, but the file is {2}: the game would read it garbled; retype it, or save the file again in one encoding",
    "这一行是 {1} 编码，但文件是 {2} 编码：游戏读出来会是乱码；请重新输入这一行，或者把整个文件另存为同一种编码"};
constexpr Wording kUnknownKeyword{"unknown keyword \"{1}\"", "不认识的关键字“{1}”"};
constexpr Wording kUnknownKeywordWrite{"unknown keyword \"{1}\": write {2}", "不认识的关键字“{1}”：请写 {2}"};
// {2} is the name of the odd character, {3} the keyword to write.
constexpr Wording kKeywordOdd{"unknown keyword \"{1}\": {2} in it, which the game keeps; write {3}",
                               "不认识的关键字“{1}”：里面有{2}，游戏不会去掉它；请写 {3}"};
constexpr Wording kTabBetween{
    "kind {1} ({2}) takes {3} values, separated by commas, but a tab stands between some of them: the game splits at commas only",
    "项目 {1}（{2}）有 {3} 个参数，用逗号分隔，但有的参数之间是制表符：游戏只在逗号处分开"};
constexpr Wording kUnknownKeywordNear{"unknown keyword \"{1}\": did you mean {2}?", "不认识的关键字“{1}”：是不是 {2}？"};
// {5} and {6} are the numbers on either side of the comma; they are added after the four words
// that kindWords gives.
constexpr Wording kDecimalComma{
    "kind {1} ({2}) takes {3} values, but the line has {4}: {5},{6} looks like a decimal written with a comma: write {5}.{6}",
    "项目 {1}（{2}）有 {3} 个参数，但这一行有 {4} 个：{5},{6} 像是用逗号写的小数：请写成 {5}.{6}"};
constexpr Wording kTooManyFields{
    "kind {1} ({2}) takes {3} values, but the line has {4}: a comma inside a value, or a value too many",
    "项目 {1}（{2}）有 {3} 个参数，但这一行有 {4} 个：某个参数里有逗号，或者多写了参数"};
constexpr Wording kTooFewFields{"kind {1} ({2}) takes {3} values, but the line has {4}: a value is missing",
                                "项目 {1}（{2}）有 {3} 个参数，但这一行只有 {4} 个：少了参数"};
constexpr Wording kFullWidthComma{
    "kind {1} ({2}) takes {3} values, separated by commas, but full-width commas \"，\" stand between some of them",
    "项目 {1}（{2}）有 {3} 个参数，用半角逗号分隔，但有的参数之间用了全角逗号“，”"};
constexpr Wording kLineEnd{"a line end (carriage return) inside the line", "行内有一个换行符（回车）"};
constexpr Wording kControlCharacter{"a control character (byte 0x{1}) inside the line", "行内有一个控制字符（字节 0x{1}）"};
// Findings are worded in the reader's language alone, but a fix carries its title in both, so both
// halves of these patterns are filled each time.
constexpr Wording kFixWrite{"write {1}", "改成 {1}"};
constexpr Wording kFixDelete{"delete {1}", "删掉{1}"};
constexpr Wording kFixCommas{"write commas for the full-width commas", "把全角逗号改成半角逗号"};
constexpr Wording kFixTabs{"write commas for the tabs", "把制表符改成逗号"};
// clang-format on

// The kind a keyword that no kind has was meant to name: a button's caption,
// a kind's number, or a keyword in other capitals.
const KindSpec* KindMeantBy(std::string_view keyword) {
    for (const KindSpec& row : KindCatalogue) {
        if (keyword == row.caption) return &row;
        // Only the typed word is put in small letters, so this match counts on the catalogue's
        // keywords being in small letters already. The caption above must match exactly.
        if (AsciiLower(keyword) == row.keyword) return &row;
    }
    // An empty keyword would pass the digit test and make std::stoi throw, hence the first
    // condition. The limit of two digits keeps the number small: "07" is read as kind 7, "007" is
    // not read as a number.
    if (!keyword.empty() && keyword.size() <= 2 && keyword.find_first_not_of("0123456789") == std::string_view::npos)
        return FindKind(std::stoi(std::string(keyword)));
    return nullptr;
}

// The kind a keyword a typo or two away from its keyword or caption was meant to name.
const KindSpec* KindNear(std::string_view keyword) {
    // Built once, on the first call, from keywords and captions alike; the views point into the
    // catalogue's own text.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> all;
        for (const KindSpec& row : KindCatalogue) all.insert(all.end(), {row.keyword, row.caption});
        return all;
    }();
    const std::string_view near = NearestWord(keyword, words);
    // NearestWord gives back a word and not its row, so the row is looked up again by text. An
    // empty answer means that no word was near enough, and must not match a row.
    for (const KindSpec& row : KindCatalogue)
        if (!near.empty() && (near == row.keyword || near == row.caption)) return &row;
    return nullptr;
}

// The kind a keyword names once the odd characters in it are taken out.
const KindSpec* KeywordWithoutOdd(const FileLine& line) {
    const std::string_view keyword = line.parsed.keyword;
    // The keyword's end as a byte offset in the line, since the odd characters are placed by
    // offsets in the line and not in the keyword.
    const auto end = static_cast<std::size_t>(keyword.data() - line.cp936.data()) + keyword.size();
    std::string plain;
    std::size_t at = 0;
    // Copies what stands between the odd characters, from the start of the line on, so one before
    // the keyword is dropped too. With a keyword ending at 5 and an odd character of two bytes at
    // 2, bytes 0 to 1 are copied here and byte 4 after the loop. Stopping at the first one past
    // the end needs them in order of offset.
    for (const OddCharacter& odd : line.odd) {
        if (odd.offset >= end) break;
        plain.append(line.cp936, at, odd.offset - at);
        at = odd.offset + odd.length;
    }
    // Nothing was taken out, so the keyword is no different from the one already found unknown;
    // the caller goes on to its other guesses.
    if (at == 0) return nullptr;
    plain.append(line.cp936, at, end - at);
    return KindWithKeyword(plain);
}

// A line of one value too many in which one comma, read as a decimal point,
// joins two whole numbers into the decimal that the kind wants there, and
// leaves every other value in the form its label asks for: the field after
// that comma, or 0.
std::size_t DecimalComma(const ParsedLine& parsed) {
    const auto expected = static_cast<std::size_t>(parsed.kind->slotCount);
    // One comma read as a decimal point makes one field of two, so only a line with exactly one
    // value too many can be explained this way.
    if (parsed.fields.size() != expected + 1) return 0;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    std::size_t found = 0;
    // Tries each pair of neighbours as one decimal. With three values expected and "10", "1", "5",
    // "7" given, k = 1 joins "1" and "5" to 1.5, and the answer is 2, the index of "5". As the
    // answer is at least 1 for a real pair, 0 is free to mean none.
    for (std::size_t k = 0; k < expected; ++k) {
        std::string_view whole = parsed.fields[k];
        // A minus sign may stand before the whole part only; the part after the comma must be bare
        // digits, so "1,-5" is not joined.
        if (!whole.empty() && whole[0] == '-') whole.remove_prefix(1);
        // Only where the label asks for a decimal ("X.X"): a burn time of 1600,9 is more likely a value too many.
        if (rules.fields[k].form != FieldForm::Decimal || !std::strstr(SlotLabel(*parsed.kind, static_cast<int>(k) + 1), "X.X") ||
            !IsDigits(whole) || !IsDigits(parsed.fields[k + 1]))
            continue;
        bool fits = true;
        // The values after the joined pair have moved one place to the right, so slot other is
        // tested against field other + 1 there: in the example above, slot 2 against "7".
        for (std::size_t other = 0; other < expected && fits; ++other)
            if (other != k) fits = FitsFieldForm(rules.fields[other], parsed.fields[other < k ? other : other + 1]);
        if (!fits) continue;
        if (found) return 0;  // two ways to read it: say nothing of decimals
        found = k + 1;
    }
    return found;
}

}  // namespace

FindingFix WriteFix(std::size_t column, std::size_t end, std::string replacement) {
    // A copy for the titles: the braces below are evaluated from left to right, so replacement has
    // been moved from by the time the titles are filled.
    const std::vector<std::string> words{replacement};
    return {column, end, std::move(replacement), FillPattern(kFixWrite.english, words), FillPattern(kFixWrite.chinese, words)};
}

FindingFix DeleteFix(std::size_t column, std::size_t end, const std::string& english, const std::string& chinese) {
    // An empty replacement is what deletes the columns; the title names the deleted thing in each
    // language.
    return {column, end, "", FillPattern(kFixDelete.english, {english}), FillPattern(kFixDelete.chinese, {chinese})};
}

std::size_t FieldAt(std::string_view cp936, std::size_t offset) {
    // Field 0 is the keyword, and a comma counts in the field before it: in "ab,10,20" offset 5,
    // the second comma, gives 1 and offset 6 gives 2. Counting bytes is enough, since the second
    // byte of a code page 936 character is never a comma. An offset past the end is cut to the
    // text's size.
    return static_cast<std::size_t>(std::count(cp936.begin(), cp936.begin() + static_cast<std::ptrdiff_t>(std::min(offset, cp936.size())), ','));
}

std::string ShownText(const FileLine& line, std::string_view part) {
    // The part must be a view into line.cp936 itself; a copy of the text would make this
    // subtraction meaningless.
    const std::size_t offset = static_cast<std::size_t>(part.data() - line.cp936.data());
    bool standIn = false;
    for (const OddCharacter& odd : line.odd)
        standIn = standIn || (odd.offset >= offset && odd.offset < offset + part.size() && odd.length == 1);
    // Converting back is enough unless a one-byte odd character is in the part of a line that was
    // converted: that may be the '?' put in for a character code page 936 lacks, and people should
    // see the character they typed.
    if (!standIn || line.reading.encoding == Encoding::Cp936) return Cp936ToUtf8(part);
    // A UTF-8 line: its characters from the part's first to its last, counted in the line read.
    const std::size_t first = Cp936CharactersBefore(line.cp936, offset);
    const std::size_t count = Cp936CharactersBefore(line.cp936, offset + part.size()) - first;
    std::size_t at = 0, character = 0;
    const auto step = [&] {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(line.bytes, at, codePoint);
        // A byte that does not decode counts as one character, so the walk always moves on and
        // ends.
        at += length ? length : 1;
        ++character;
    };
    while (at < line.bytes.size() && character < first) step();
    const std::size_t from = at;
    while (at < line.bytes.size() && character < first + count) step();
    return std::string(line.bytes.substr(from, at - from));
}

bool DefinitionFileReader::Next(FileLine& line) {
    std::string_view bytes;
    // At the end of the rows the line is left as it was.
    if (!m_rows.Next(bytes)) return false;
    Read(bytes, m_rows.Number(), line);
    return true;
}

void DefinitionFileReader::Read(std::string_view bytes, std::size_t number, FileLine& line) const {
    // The same FileLine may be passed for row after row, so the text and findings of the last one
    // are cleared before anything is added.
    line.number = number;
    line.bytes = bytes;
    line.cp936.clear();
    line.findings.clear();
    line.reading = m_text.ReadLine(bytes);
    bool mayBeOdd = true;  // an invisible character or odd space may be in it (a UTF-8 line tells by its conversion)
    // A finding about the characters from column up to end, in the field the commas before it make.
    const auto say = [&](Rule rule, const Wording& wording, const std::vector<std::string>& arguments, std::size_t column,
                         std::size_t end, std::size_t field) -> Finding& {
        // An end before the column is raised to it, so a range is never reversed. The reference
        // holds only until the next finding is added, so a fix has to be attached to it at once.
        return line.findings.emplace_back(rule, column, std::max(end, column), field, FillPattern(wording.In(m_chinese), arguments));
    };
    const auto commasBefore = [&](std::size_t offset) {
        // Counted in the bytes read, because badAt is an offset there and not in the converted
        // text.
        return static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), ','));
    };

    const LineReading& reading = line.reading;
    switch (reading.encoding) {
        case Encoding::Cp936:
            if (reading.text != LineText::Broken) {
                line.cp936.assign(bytes);
                break;
            }
            // Read as far as it goes, with a stand-in for each bad byte.
            for (std::size_t at = 0; at < bytes.size(); at += Cp936CharacterLength(bytes, at)) {
                // A pair that maps to no character becomes a single '?', as does a lone byte above
                // 0x80. One character stays one character, so columns counted in cp936 agree with
                // those of the line read.
                const std::size_t length = Cp936CharacterLength(bytes, at);
                const auto lead = static_cast<unsigned char>(bytes[at]);
                const bool known = length == 1 ? lead <= 0x80
                                               : Cp936PairToCodePoint(lead, static_cast<unsigned char>(bytes[at + 1])) != 0;
                if (known) line.cp936.append(bytes.substr(at, length));
                else line.cp936 += '?';
            }
            if (m_findings)
                say(Rule::NotText, kNeitherEncoding, {Hex(static_cast<unsigned char>(bytes[reading.badAt]), 2)},
                    Cp936CharactersBefore(bytes, reading.badAt) + 1, Cp936CharactersBefore(bytes, reading.badAt) + 2,
                    commasBefore(reading.badAt));
            break;
        // UTF-16 lines go the same way, as their bytes are handled here as UTF-8.
        case Encoding::Utf8:
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            if (reading.text == LineText::Ascii) {
                line.cp936.assign(bytes);
                break;
            }
            Unrepresentable bad;  // a character GBK lacks stands in as one '?': a UTF-8 file may hold it
            bool fullWidthSpace = false;
            // The conversion must stand first in this condition: it fills line.cp936 and sets
            // fullWidthSpace, which is read after it. A line that converts whole and has no
            // full-width space is spared the search for odd characters below.
            mayBeOdd = !Utf8ToCp936ForReading(bytes, line.cp936, bad, '?', &fullWidthSpace) || fullWidthSpace;
            if (m_findings && reading.text == LineText::Broken)
                say(Rule::NotText, kNeitherEncoding, {Hex(static_cast<unsigned char>(bytes[reading.badAt]), 2)},
                    Utf8CharactersBefore(bytes, reading.badAt) + 1, Utf8CharactersBefore(bytes, reading.badAt) + 2,
                    commasBefore(reading.badAt));
            break;
        }
    }
    // Only now is line.cp936 complete; the keyword and the fields point into it.
    ParseDefinitionLine(line.cp936, line.parsed);
    if (!m_findings) return;
    if (reading.text == LineText::Ascii || !mayBeOdd) line.odd.clear();
    else FindOddCharacters(bytes, reading.encoding != Encoding::Cp936, line.cp936, line.odd);
    // The column just past the last character: 5 for "ab,1".
    const std::size_t lineEnd = Cp936CharactersBefore(line.cp936, line.cp936.size()) + 1;
    if (reading.otherThanFile)
        say(Rule::OtherEncodingLine, kOtherEncoding, {EncodingName(reading.encoding, m_chinese), EncodingName(m_text.encoding, m_chinese)}, 1,
            lineEnd, 0);
    // What follows measures from the keyword's place in the text, so a line without text ends
    // here.
    if (line.cp936.empty()) return;

    const std::string_view cp936 = line.cp936;
    const auto columnOf = [&](std::size_t offset) { return Cp936CharactersBefore(cp936, offset) + 1; };
    const std::string_view keyword = line.parsed.keyword;
    const std::size_t keywordEnd = columnOf(static_cast<std::size_t>(keyword.data() - cp936.data()) + keyword.size());
    // The keyword written as the kind meant.
    const auto writeKeyword = [&](Finding& finding, const KindSpec& kind) {
        // The fix starts at column 1 and not at the keyword, so whatever stands before the keyword
        // is replaced with it.
        finding.fixes.push_back(WriteFix(1, keywordEnd, Cp936ToUtf8(kind.keyword)));
    };
    // The line with every separator of one kind written as a comma.
    const auto commasFor = [&](Finding& finding, std::string_view separator, const Wording& title) {
        // ShownText keeps the characters that code page 936 lacks; a plain conversion back would
        // write '?' over them in the fixed line.
        std::string fixed = ShownText(line, cp936);
        for (std::size_t at = 0; (at = fixed.find(separator, at)) != std::string::npos; ++at) fixed.replace(at, separator.size(), ",");
        finding.fixes.push_back({1, lineEnd, std::move(fixed), title.english, FillPattern(title.chinese, {})});
    };
    for (const LineFinding& finding : CheckDefinitionLine(cp936, line.parsed)) {
        // The words {1} to {4} of the value wordings, in that order. It reads finding.kind, so it
        // is called only in the cases about values, not for an unknown keyword.
        const auto kindWords = [&] {
            std::string keyword;
            AppendCp936AsUtf8(finding.kind->keyword, keyword);
            return std::vector<std::string>{std::to_string(finding.kind->kind), keyword,
                                            std::to_string(finding.expected), std::to_string(finding.found)};
        };
        // The checker gives byte offsets; people are shown characters, so a two-byte character
        // moves the column by one.
        const std::size_t column = columnOf(finding.offset), field = FieldAt(cp936, finding.offset);
        // One character at the offset.
        const std::size_t next = columnOf(finding.offset + Cp936CharacterLength(cp936, finding.offset));
        switch (finding.what) {
            case LineFinding::What::UnknownKeyword:
                // The guesses go from the surest to the loosest: odd characters taken out, then a
                // caption, number or other capitals, then a near word. line.odd has a first
                // element here, because KeywordWithoutOdd answers only when it took something out.
                // The finding marks that character alone, while the fix rewrites the whole
                // keyword.
                if (const KindSpec* plain = KeywordWithoutOdd(line)) {
                    const OddCharacter& odd = line.odd.front();
                    writeKeyword(say(Rule::UnknownKeyword, kKeywordOdd,
                                     {ShownText(line, keyword), OddCharacterName(odd.codePoint, m_chinese), plain->keyword},
                                     columnOf(odd.offset), columnOf(odd.offset + odd.length), 0),
                                 *plain);
                } else if (const KindSpec* meant = KindMeantBy(keyword))
                    writeKeyword(say(Rule::UnknownKeyword, kUnknownKeywordWrite, {Cp936ToUtf8(keyword), Cp936ToUtf8(meant->keyword)}, 1,
                                     keywordEnd, 0),
                                 *meant);
                else if (const KindSpec* near = KindNear(keyword))
                    writeKeyword(say(Rule::UnknownKeyword, kUnknownKeywordNear, {Cp936ToUtf8(keyword), Cp936ToUtf8(near->keyword)}, 1,
                                     keywordEnd, 0),
                                 *near);
                else
                    say(Rule::UnknownKeyword, kUnknownKeyword, {Cp936ToUtf8(keyword)}, 1, keywordEnd, 0);
                break;
            case LineFinding::What::TooManyFields:
                // comma serves as two numbers: the index in fields of the digits after the comma,
                // and, as the keyword is field 0, the field number of the whole part before it.
                if (const std::size_t comma = DecimalComma(line.parsed)) {
                    std::vector<std::string> words = kindWords();
                    const std::string whole = Cp936ToUtf8(line.parsed.fields[comma - 1]), fraction = Cp936ToUtf8(line.parsed.fields[comma]);
                    words.push_back(whole);
                    words.push_back(fraction);
                    // In "ab,10,1,5,7" with three values expected, from is 6 and to is 9: the
                    // finding covers columns 8 to 10, starting at the comma, and the fix writes
                    // "1.5" over columns 7 to 10.
                    const auto from = static_cast<std::size_t>(line.parsed.fields[comma - 1].data() - cp936.data());
                    const auto to = static_cast<std::size_t>(line.parsed.fields[comma].data() - cp936.data()) + line.parsed.fields[comma].size();
                    // The finding stands at the comma; the fix writes the two numbers as one decimal.
                    Finding& said = say(Rule::ValueCount, kDecimalComma, words, columnOf(to - line.parsed.fields[comma].size() - 1),
                                        columnOf(to), comma);
                    said.fixes.push_back(WriteFix(columnOf(from), columnOf(to), whole + "." + fraction));
                } else {
                    // About the values too many, from the comma before the first of them.
                    say(Rule::ValueCount, kTooManyFields, kindWords(), column, lineEnd, field + 1);
                }
                break;
            case LineFinding::What::TooFewFields: say(Rule::ValueCount, kTooFewFields, kindWords(), column, lineEnd, field); break;
            case LineFinding::What::FullWidthComma:
                // The finding marks one comma, but the fix rewrites the line with all of its
                // full-width commas replaced, since changing one could leave the count of values
                // wrong.
                commasFor(say(Rule::FullWidthComma, kFullWidthComma, kindWords(), column, next, field), u8"\uFF0C", kFixCommas);
                break;
            case LineFinding::What::TabBetweenValues:
                commasFor(say(Rule::TabBetweenValues, kTabBetween, kindWords(), column, next, field), "\t", kFixTabs);
                break;
            case LineFinding::What::LineEndInside: say(Rule::LineEndInside, kLineEnd, {}, column, next, field); break;
            case LineFinding::What::ControlCharacter:
                say(Rule::ControlCharacter, kControlCharacter, {Hex(static_cast<unsigned char>(cp936[finding.offset]), 2)}, column,
                    next, field);
                break;
        }
    }
}
