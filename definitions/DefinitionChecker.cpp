#include "DefinitionChecker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "Cp936.h"
#include "CraftingPattern.h"
#include "CheckerWordings.h"
#include "DefinitionReader.h"
#include "FieldRules.h"
#include "GameIds.h"
#include "GameNames.h"
#include "NearWords.h"
#include "NumberForms.h"

using namespace checker_wordings;

namespace {

bool IsDefinition(FieldLink link) {
    LinkTable table = LinkTable::BlockIds;
    bool defines = false;
    return LinkTableOf(link, table, defines) && defines;
}

// The field-th field (from 0) of a line's bytes.
std::string_view RawField(std::string_view row, std::size_t field) {
    std::size_t start = row.find(',');
    for (std::size_t k = 0; k < field && start != std::string_view::npos; ++k) start = row.find(',', start + 1);
    if (start == std::string_view::npos) return {};
    const std::size_t end = row.find(',', start + 1);
    return row.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
}

}  // namespace

// One value of a line being checked, with the words of its findings made only when it has one.
class DefinitionChecker::Value {
public:
    Value(DefinitionChecker& checker, FileLine& line, std::size_t field, const FieldRule& rule)
        : text(line.parsed.fields[field]), rule(rule), m_checker(checker), m_line(line), m_field(field) {}

    // A finding about the value, or about length bytes of it from a byte inside it (to its end), with
    // the label and the value as {1} and {2}.
    Finding& Say(Rule rule, const Wording& wording, std::vector<std::string> more = {}, std::size_t at = 0,
                 std::size_t length = std::string_view::npos) {
        std::vector<std::string> arguments{Label(), ShownText(m_line, text)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return m_line.findings.emplace_back(rule, Column(at), Column(std::min(text.size(), at + std::min(length, text.size()))),
                                            m_field + 1, FillPattern(wording.In(m_checker.m_chinese), arguments));
    }
    // What would mend a finding: the value (or length bytes of it from a byte inside it) written otherwise (UTF-8).
    // A fix that writes nothing is titled with what it deletes.
    void Fix(Finding& finding, std::string replacement, std::size_t at = 0, std::size_t length = std::string_view::npos) const {
        const std::size_t end = std::min(text.size(), at + std::min(length, text.size()));
        if (!replacement.empty()) return finding.fixes.push_back(WriteFix(Column(at), Column(end), std::move(replacement)));
        const std::string deleted = Shown(text.substr(at, end - at));
        finding.fixes.push_back(DeleteFix(Column(at), Column(end), deleted, deleted));
    }
    // A part of the value as the line holds it, in UTF-8 (a character GBK lacks as itself).
    std::string Shown(std::string_view part) const { return ShownText(m_line, part); }
    // A fix that deletes an odd character of the value.
    void FixDeleting(Finding& finding, const OddCharacter& odd) const {
        const std::size_t at = OffsetOf(odd);
        finding.fixes.push_back(DeleteFix(Column(at), Column(at + odd.length), OddCharacterName(odd.codePoint, false),
                                          OddCharacterName(odd.codePoint, true)));
    }
    // The value's label in the reader's language.
    std::string Label() const {
        if (!m_checker.m_chinese) return m_line.parsed.kind->english.labels[m_field];
        return Cp936ToUtf8(SlotLabel(*m_line.parsed.kind, static_cast<int>(m_field) + 1));
    }
    std::size_t Column(std::size_t at = 0) const {
        const auto offset = static_cast<std::size_t>(text.data() - m_line.cp936.data()) + at;
        return Cp936CharactersBefore(m_line.cp936, offset) + 1;
    }
    FileLine& Line() { return m_line; }
    // Whether an invisible character or odd space of the line stands in the value.
    bool Holds(const OddCharacter& odd) const {
        const auto start = static_cast<std::size_t>(text.data() - m_line.cp936.data());
        return odd.offset >= start && odd.offset < start + text.size();
    }
    // The first of them in the value, if any.
    const OddCharacter* Odd() const {
        for (const OddCharacter& odd : m_line.odd)
            if (Holds(odd)) return &odd;
        return nullptr;
    }
    // Where a character of the line stands in the value.
    std::size_t OffsetOf(const OddCharacter& odd) const {
        return odd.offset - static_cast<std::size_t>(text.data() - m_line.cp936.data());
    }
    bool Chinese() const { return m_checker.m_chinese; }

    const std::string_view text;
    const FieldRule& rule;

private:
    DefinitionChecker& m_checker;
    FileLine& m_line;
    std::size_t m_field;
};

namespace {

using Value = DefinitionChecker::Value;

// Spaces around a value: a finding that names them, and the value without them.
bool NamedSpaces(Value& value, Rule rule, std::string_view& trimmed) {
    trimmed = value.text;
    const std::size_t first = trimmed.find_first_not_of(' ');
    if (first == std::string_view::npos || (first == 0 && trimmed.back() != ' ')) return false;
    trimmed = trimmed.substr(first, trimmed.find_last_not_of(' ') - first + 1);
    Finding& said = first > 0 ? value.Say(rule, kSpaceBefore, {Cp936ToUtf8(trimmed)})
                              : value.Say(rule, kSpaceAfter, {Cp936ToUtf8(trimmed)}, first + trimmed.size());
    value.Fix(said, value.Shown(trimmed));
    return true;
}

// The words of a list "a b c", as views.
std::vector<std::string_view> WordsOf(std::string_view list) {
    std::vector<std::string_view> words;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(' '), list.size());
        words.push_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return words;
}

// The words of a list "a b c" for people: "a, b, c" (in Chinese "a、b、c").
std::string WordList(std::string_view list, bool chinese) {
    std::string words;
    for (const std::string_view word : WordsOf(list))
        words += (words.empty() ? "" : FillPattern(kWordSeparator.In(chinese), {})) + std::string(word);
    return words;
}

// A number's bound, given a number in a plain form.
void CheckBound(Value& value, std::string_view number) {
    if (value.rule.bound == NumberBound::None) return;
    const double n = ValueOf(number);
    switch (value.rule.bound) {
        case NumberBound::None: break;
        case NumberBound::AtLeastZero:
            if (n < 0) value.Say(Rule::OutOfBounds, kAtLeast, {"0"});
            break;
        case NumberBound::AtLeastOne:
            if (n < 1) value.Say(Rule::OutOfBounds, kAtLeast, {"1"});
            break;
        case NumberBound::ZeroToOne:
            if (n < 0 || n > 1) value.Say(Rule::OutOfBounds, kFromTo, {"0", "1"});
            break;
        case NumberBound::Rate:
            if (n < 0) value.Say(Rule::OutOfBounds, kAtLeast, {"0"});
            else if (n == 0) value.Say(Rule::LootRateZero, kRateZero);
            break;
        case NumberBound::Layer:
            if (n < 0 || n > 255) value.Say(Rule::OutOfBounds, kLayer);
            break;
    }
}

// An invisible character or odd space in a number: no reader of the game takes one.
bool SaidOddInNumber(Value& value) {
    const OddCharacter* odd = value.Odd();
    if (!odd) return false;
    value.FixDeleting(value.Say(Rule::UnreadableNumber, kOddInNumber, {OddCharacterName(odd->codePoint, value.Chinese())},
                                value.OffsetOf(*odd), odd->length),
                      *odd);
    return true;
}

// The whole numbers to write for a decimal where a whole number belongs: 2 for 2.0, 2 and 3 for 2.5.
std::vector<std::string> WholesFor(std::string_view decimal) {
    const double n = ValueOf(decimal);
    const auto below = static_cast<long long>(n < 0 ? -std::ceil(-n) : std::floor(n));
    if (static_cast<double>(below) == n) return {std::to_string(below)};
    return {std::to_string(below), std::to_string(below + 1)};
}

// The same for people: "2", or "2 or 3".
std::string WholeFor(const std::vector<std::string>& wholes, bool chinese) {
    return wholes.size() == 1 ? wholes[0] : FillPattern(kOr.In(chinese), wholes);
}

// A whole number, read as Java's Integer.parseInt reads it: a sign and
// decimal digits, full-width ones too (a + and those are notes); it throws on
// anything else, a space, a decimal point, a letter: the line is lost.
void CheckWholeNumber(Value& value) {
    const std::string_view text = value.text;
    if (IsWholeForm(text)) {
        const std::string_view digits = text.substr(text[0] == '-');
        const bool inRange = digits.size() < 10 ||
                             (digits.size() == 10 && digits <= (text[0] == '-' ? "2147483648" : "2147483647"));
        if (!inRange) return (void)value.Say(Rule::UnreadableNumber, kWholeRange);
        // A choice of numbers (a dimension) is the number read, whatever its zeros.
        if (value.rule.choices && !IsOneOf(std::to_string(static_cast<long long>(ValueOf(text))), value.rule.choices))
            return (void)value.Say(Rule::NotAChoice, kOneOf, {WordList(value.rule.choices, value.Chinese())});
        return CheckBound(value, text);
    }
    if (SaidOddInNumber(value)) return;
    if (IsDecimalForm(text)) {
        // Beyond an int, no whole number is what was meant.
        if (std::fabs(ValueOf(text)) >= 2147483648.0) return (void)value.Say(Rule::UnreadableNumber, kWholeRange);
        const std::vector<std::string> wholes = WholesFor(text);
        Finding& said = value.Say(Rule::UnreadableNumber, kWholeNotDecimal, {WholeFor(wholes, value.Chinese())});
        for (const std::string& whole : wholes) value.Fix(said, whole);
        return;
    }
    // Integer.parseInt reads no spaces: a warning that names them.
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos) {
        const std::string_view inner = text.substr(first, text.find_last_not_of(' ') - first + 1);
        std::string_view trimmed;
        if (inner.size() != text.size() && IsWholeForm(inner) && NamedSpaces(value, Rule::UnreadableNumber, trimmed)) return;
    }
    if (text[0] == '+' && IsWholeForm(text.substr(1)) && text[1] != '-')
        return value.Fix(value.Say(Rule::NumberReadAnyway, kPlus, {std::string(text.substr(1))}, 0, 1), std::string(text.substr(1)));
    const std::string ascii = WithoutFullWidthDigits(text);
    if (!ascii.empty() && IsWholeForm(ascii)) {
        const std::size_t at = text.find('\xA3');
        return value.Fix(value.Say(Rule::NumberReadAnyway, kFullWidthDigit, {Cp936ToUtf8(text.substr(at, 2)), ascii}, at, 2), ascii);
    }
    const char last = text.back();
    if ((last == 'f' || last == 'F' || last == 'd' || last == 'D' || last == 'l' || last == 'L') &&
        IsWholeForm(text.substr(0, text.size() - 1))) {
        const std::string plain(text.substr(0, text.size() - 1));
        return value.Fix(value.Say(Rule::UnreadableNumber, kSuffix, {std::string(1, last), plain}, text.size() - 1), plain);
    }
    value.Say(Rule::UnreadableNumber, kWholeNumber);
}

// A decimal, read as Java's Float.parseFloat reads it: spaces around it, a
// + before it and an f or d after it are read (notes); it throws on anything
// else, full-width digits and invisible characters too: the line is lost.
void CheckDecimal(Value& value) {
    std::string_view text = value.text;
    if (IsDecimalForm(text)) return CheckBound(value, text);
    if (SaidOddInNumber(value)) return;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return (void)value.Say(Rule::UnreadableNumber, kNumber);
    std::string_view number = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool plus = number[0] == '+';
    if (plus) number.remove_prefix(1);
    const char last = number.empty() ? '\0' : number.back();
    const bool suffix = last == 'f' || last == 'F' || last == 'd' || last == 'D';
    if (suffix) number.remove_suffix(1);
    if (!IsDecimalForm(number) || (plus && number[0] == '-')) {
        const std::string ascii = WithoutFullWidthDigits(text);
        if (!ascii.empty() && IsDecimalForm(ascii)) {
            const std::size_t at = text.find('\xA3');
            return value.Fix(value.Say(Rule::UnreadableNumber, kFullWidthDigit, {Cp936ToUtf8(text.substr(at, 2)), ascii}, at, 2), ascii);
        }
        return (void)value.Say(Rule::UnreadableNumber, kNumber);
    }
    std::string_view trimmed;
    if (!NamedSpaces(value, Rule::NumberReadAnyway, trimmed)) {
        const std::string plain(number);
        if (plus) value.Fix(value.Say(Rule::NumberReadAnyway, kPlus, {plain}, 0, 1), plain);
        else value.Fix(value.Say(Rule::NumberReadAnyway, kSuffix, {std::string(1, last), plain}, text.size() - 1), plain);
    }
    CheckBound(value, number);
}

void CheckTrueFalse(Value& value) {
    std::string_view trimmed;
    const std::string lower = AsciiLower(value.text);
    if (lower == "true" || lower == "false") return;
    const std::string trimmedLower = AsciiLower(value.text.substr(value.text.find_first_not_of(' ') == std::string_view::npos
                                                                 ? 0
                                                                 : value.text.find_first_not_of(' ')));
    if ((trimmedLower.rfind("true", 0) == 0 || trimmedLower.rfind("false", 0) == 0) &&
        NamedSpaces(value, Rule::NotTrueFalse, trimmed))
        return;
    value.Say(Rule::NotTrueFalse, kTrueFalse);
}

void CheckOneOf(Value& value, bool chinese) {
    if (IsOneOf(value.text, value.rule.choices)) return;
    std::string_view trimmed;
    const std::size_t first = value.text.find_first_not_of(' ');
    if (first != std::string_view::npos &&
        IsOneOf(value.text.substr(first, value.text.find_last_not_of(' ') - first + 1), value.rule.choices) &&
        NamedSpaces(value, Rule::NotAChoice, trimmed))
        return;
    value.Say(Rule::NotAChoice, kOneOf, {WordList(value.rule.choices, chinese)});
}

void CheckIdList(Value& value) {
    if (!ParseIdList(value.text).wellFormed) value.Say(Rule::IdList, kIdList, {std::to_string(kMostListIds)});
}

bool NamedWithOgg(std::string_view song) { return song.size() >= 4 && AsciiLower(song.substr(song.size() - 4)) == ".ogg"; }

void CheckSongName(Value& value) {
    if (NamedWithOgg(value.text))
        value.Fix(value.Say(Rule::SongWithOgg, kSong), "", value.text.size() - 4);
}

// A chest's name as the game names its chests: the nearest of them is what was meant.
void CheckChestName(Value& value, bool chinese) {
    const std::vector<std::string_view> chests = WordsOf(value.rule.choices);
    if (std::find(chests.begin(), chests.end(), value.text) != chests.end()) return;
    Finding& said = value.Say(Rule::UnknownChest, kUnknownChest);
    const std::string_view meant = NearestWord(value.text, chests);
    said.text += meant.empty() ? FillPattern(kTheChests.In(chinese), {WordList(value.rule.choices, chinese)})
                               : FillPattern(kDidYouMean.In(chinese), {std::string(meant)});
    if (!meant.empty()) value.Fix(said, std::string(meant));
}

// A drop count: N, or NrM, each read as a whole number; a low above the high one is a range the game cannot draw from.
void CheckDropCount(Value& value) {
    if (SaidOddInNumber(value)) return;
    const std::string_view text = value.text;
    const std::size_t r = text.find('r');
    const std::string_view low = text.substr(0, r), high = r == std::string_view::npos ? "0" : text.substr(r + 1);
    if (!IsDigits(low) || !IsDigits(high)) return (void)value.Say(Rule::UnreadableNumber, kDropCount);
    if (r != std::string_view::npos && ValueOf(low) > ValueOf(high)) value.Say(Rule::DropCount, kDropCount);
}

// A pattern not in its form: Chinese quotes where its ' belong are named.
void CheckPattern(Value& value) {
    const std::string_view text = value.text;
    const auto isQuote = [&](std::size_t at) { return text.substr(at, 2) == "\xA1\xAE" || text.substr(at, 2) == "\xA1\xAF"; };
    for (std::size_t at = 0; at < text.size(); at += Cp936CharacterLength(text, at)) {
        if (!isQuote(at)) continue;
        // Every such quote written as ', the rest as it stands.
        std::string fixed;
        for (std::size_t k = 0; k < text.size(); k += Cp936CharacterLength(text, k))
            fixed += isQuote(k) ? std::string("'") : value.Shown(text.substr(k, Cp936CharacterLength(text, k)));
        return value.Fix(value.Say(Rule::Pattern, kPatternQuotes, {}, at, 2), fixed);
    }
    value.Say(Rule::Pattern, kPattern);
}

// An invisible character or odd space in a value that is no number. A name shows its spaces (a full-width space
// in a Chinese name may be meant): there only a character that shows nothing is one.
bool SaidOddInValue(Value& value) {
    if (value.Line().odd.empty()) return false;
    const bool name = value.rule.form == FieldForm::Text && value.rule.asset == FieldAsset::None;
    const auto showsNothing = [](std::uint32_t c) {
        return !(c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F);
    };
    for (const OddCharacter& odd : value.Line().odd) {
        if (!value.Holds(odd) || (name && !showsNothing(odd.codePoint))) continue;
        value.FixDeleting(value.Say(Rule::InvisibleCharacter, kOddInValue, {OddCharacterName(odd.codePoint, value.Chinese())},
                                    value.OffsetOf(odd), odd.length),
                          odd);
        return true;
    }
    return false;
}

// A name may truly end in _1 or _2, so this is a note.
void CheckWornTexture(Value& value) {
    const std::string_view text = value.text;
    if (text.size() > 2 && (text.substr(text.size() - 2) == "_1" || text.substr(text.size() - 2) == "_2"))
        value.Fix(value.Say(Rule::WornSuffix, kWornSuffix, {std::string(text.substr(text.size() - 2))}, text.size() - 2), "",
                  text.size() - 2);
}

// Spaces around a name are kept as they are by the game: a note, for they are seldom meant.
void CheckText(Value& value) {
    std::string_view trimmed;
    NamedSpaces(value, Rule::SpacesInName, trimmed);
}

}  // namespace

std::string DefinitionChecker::PlaceText(const Place& place) const {
    // A file not yet named (a new one) is no place to look for: its line alone.
    const std::string& name = m_fileNames[place.file];
    if (name.empty() || name == "-") return FillPattern(kLineAlone.In(m_chinese), {std::to_string(place.line)});
    return name + ":" + std::to_string(place.line);
}

namespace {

// The files with Chinese text (characters the other encoding garbles) in UTF-8 and in GBK; UTF-16, an error of
// its own, is neither.
struct TwoEncodings {
    std::vector<std::size_t> utf8, gbk;
    // The encoding of fewer files (on a tie, the one the first such file is not in), and its files.
    bool FewerIsUtf8() const {
        if (utf8.size() != gbk.size()) return utf8.size() < gbk.size();
        return gbk.front() < utf8.front();
    }
};

TwoEncodings EncodingsOf(const std::vector<GarbledFile>& files) {
    TwoEncodings two;
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (files[file].line == 0) continue;
        if (files[file].encoding == Encoding::Utf8) two.utf8.push_back(file);
        if (files[file].encoding == Encoding::Cp936) two.gbk.push_back(file);
    }
    return two;
}

}  // namespace

GarbledText GarbledLine(std::string_view bytes) {
    const EncodingVote vote = EncodingVoteOf(bytes);
    if (vote == EncodingVote::None) return {};
    return GarbledTextOf(bytes, vote == EncodingVote::Utf8 || vote == EncodingVote::MeansUtf8);
}

void DefinitionChecker::SetGarbledOf(std::size_t file, GarbledFile garbled) {
    if (m_garbled.size() <= file) m_garbled.resize(file + 1);
    m_garbled[file] = garbled;
    m_mixedPlaces.clear();
    const TwoEncodings two = EncodingsOf(m_garbled);
    if (two.utf8.empty() || two.gbk.empty()) return;
    for (const std::size_t fewer : two.FewerIsUtf8() ? two.utf8 : two.gbk)
        m_mixedPlaces.push_back({static_cast<std::uint32_t>(fewer), static_cast<std::uint32_t>(m_garbled[fewer].line)});
}

void DefinitionChecker::SayMixedEncodings(std::size_t file, FileLine& line) const {
    const auto here = std::find(m_mixedPlaces.begin(), m_mixedPlaces.end(),
                                Place{static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(line.number)});
    if (here == m_mixedPlaces.end()) return;
    const TwoEncodings two = EncodingsOf(m_garbled);
    const bool fewerUtf8 = two.FewerIsUtf8();
    const Encoding fewer = fewerUtf8 ? Encoding::Utf8 : Encoding::Cp936, more = fewerUtf8 ? Encoding::Cp936 : Encoding::Utf8;
    const std::size_t others = (fewerUtf8 ? two.gbk : two.utf8).size();
    const std::vector<std::string> words{m_fileNames[file], EncodingName(fewer, m_chinese), Counted(others, Counting::Files, m_chinese),
                                         EncodingName(more, m_chinese)};
    // GBK cannot hold every character UTF-8 can: then the others are to be saved as this one is.
    const bool keep = fewerUtf8 && m_garbled[file].beyondGbk;
    const std::size_t column = m_garbled[file].column;
    std::size_t offset = 0;
    for (std::size_t characters = 1; characters < column && offset < line.cp936.size(); ++characters)
        offset += Cp936CharacterLength(line.cp936, offset);
    // From the first character garbled to the end of its field.
    const std::size_t fieldEnd = std::min(line.cp936.find(',', offset), line.cp936.size());
    line.findings.emplace_back(Rule::MixedEncodings, column, std::max(column, Cp936CharactersBefore(line.cp936, fieldEnd) + 1),
                               FieldAt(line.cp936, offset),
                               FillPattern((keep ? kMixedEncodingsKeep : kMixedEncodings).In(m_chinese), words));
}

void DefinitionChecker::FileFindings(std::size_t, const DecodedText& text, std::vector<Finding>& findings) const {
    std::vector<Finding> found;
    // Said of the file, at the start of its first line.
    if (IsUtf16(text.encoding)) found.emplace_back(Rule::Utf16File, 1, 1, 0, FillPattern(kUtf16.In(m_chinese), {}));
    else if (text.byteOrderMark) found.emplace_back(Rule::ByteOrderMark, 1, 1, 0, FillPattern(kMark.In(m_chinese), {}));
    findings.insert(findings.begin(), found.begin(), found.end());
}

// What the checker learns of the files as it goes through them in order: the names that tool material,
// armour material, furnace and tool lines define (learned first, before any line names them), the IDs
// that block and item lines define (learned in a first light look), and the first definition of each ID
// (learned as lines are checked).
class DefinitionChecker::LearnedLinks : public DefinitionLinks {
public:
    void Learn(LinkTable table, std::string_view name, Place here) { m_names[static_cast<std::size_t>(table)].Insert(name, here); }
    void LearnId(FieldLink link, std::uint64_t id) { (link == FieldLink::DefinesBlockId ? m_definedBlocks : m_definedItems).Insert(id); }

    Place First(LinkTable table, std::string_view value, Place here) override {
        std::uint64_t number = 0;
        // IDs are whole numbers: kept as numbers, so that a million of them stay cheap.
        if (SpecOf(table).ids && IdNumber(value, number))
            return (table == LinkTable::BlockIds ? m_blockIds : m_itemIds).Insert(number, here).first;
        return m_names[static_cast<std::size_t>(table)].Insert(value, here).first;
    }
    bool Defined(LinkTable table, std::string_view value) const override {
        std::uint64_t number = 0;
        // Blocks are items too: an item's line may name a block the files define.
        if (table == LinkTable::RenamedBlocks || table == LinkTable::RenamedItems)
            return IdNumber(value, number) &&
                   (m_definedBlocks.Contains(number) || (table == LinkTable::RenamedItems && m_definedItems.Contains(number)));
        return m_names[static_cast<std::size_t>(table)].Find(value) != nullptr;
    }
    std::vector<std::string> DefinedNames(LinkTable table) const override {
        const std::vector<std::string_view> names = m_names[static_cast<std::size_t>(table)].Names();
        return {names.begin(), names.end()};
    }
    // Names are only ever added here.
    std::uint64_t NamesVersion(LinkTable table) const override { return m_names[static_cast<std::size_t>(table)].Size(); }

private:
    NameTable m_names[kLinkTableCount];  // by table: names, and IDs that are not plain numbers
    IdTable m_blockIds, m_itemIds;
    IdSet m_definedBlocks, m_definedItems;
};

DefinitionChecker::DefinitionChecker(bool chinese, std::vector<std::string> fileNames)
    : m_chinese(chinese), m_fileNames(std::move(fileNames)), m_learned(std::make_unique<LearnedLinks>()), m_links(m_learned.get()) {}

DefinitionChecker::~DefinitionChecker() = default;

void DefinitionChecker::UseLinks(DefinitionLinks* links) {
    m_links = links;
    for (NearestNames& near : m_nearest) near.names.reset();  // another store's names
}

void DefinitionChecker::Learn(std::size_t file, const FileLine& line) {
    const ParsedLine& parsed = line.parsed;
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    const Place here{static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(line.number)};
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        LinkTable table;
        bool defines = false;
        if (LinkTableOf(rules.fields[k].link, table, defines) && defines && !SpecOf(table).ids)
            m_learned->Learn(table, parsed.fields[k], here);
    }
}

namespace {

// Each ID a value names, as written and as a number: the value itself, a
// list's IDs, a pattern's settings' (a list or settings not in their form name none).
template <typename Use>
void ForEachIdNamed(FieldForm form, std::string_view text, const Use& use) {
    std::uint64_t id = 0;
    switch (form) {
        case FieldForm::IdList: {
            const IdList list = ParseIdList(text);
            if (list.wellFormed)
                for (const std::string_view part : list.ids)
                    if (IdNumber(part, id)) use(part, id);
            return;
        }
        case FieldForm::PatternSettings: {
            const PatternSettings settings = ParsePatternSettings(text);
            if (settings.wellFormed)
                for (const PatternSetting& setting : settings.settings)
                    if (IdNumber(setting.id, id)) use(setting.id, id);
            return;
        }
        default:
            if (IdNumber(text, id)) use(text, id);
            return;
    }
}

// The fields of each kind that define an ID, found once.
struct IdFields {
    std::array<unsigned char, kMaxParameterSlots> fields{};
    std::size_t count = 0;
};

const IdFields& IdFieldsOf(EntryKind kind) {
    static const std::array<IdFields, kKindCount> all = [] {
        std::array<IdFields, kKindCount> made;
        for (const KindSpec& row : KindCatalogue) {
            IdFields& of = made[static_cast<std::size_t>(row.kind) - 1];
            for (std::size_t k = 0; k < static_cast<std::size_t>(row.slotCount); ++k) {
                const FieldLink link = RulesOf(row.kind).fields[k].link;
                if (link == FieldLink::DefinesBlockId || link == FieldLink::DefinesItemId)
                    of.fields[of.count++] = static_cast<unsigned char>(k);
            }
        }
        return made;
    }();
    return all[static_cast<std::size_t>(kind) - 1];
}

// Each ID a line's bytes define, with its link.
template <typename Use>
const KindSpec* ForEachId(std::string_view row, const Use& use) {
    const std::size_t comma = row.find(',');
    if (comma == std::string_view::npos) return nullptr;
    const KindSpec* kind = KindWithKeyword(row.substr(0, comma));
    if (!kind) return nullptr;
    const IdFields& idFields = IdFieldsOf(kind->kind);
    for (std::size_t f = 0; f < idFields.count; ++f) {
        const std::size_t k = idFields.fields[f];
        std::uint64_t id = 0;
        if (IdNumber(RawField(row, k), id)) use(RulesOf(kind->kind).fields[k].link, id);
    }
    return kind;
}

}  // namespace

const KindSpec* DefinitionChecker::LearnDefinedIds(std::string_view row) {
    return ForEachId(row, [&](FieldLink link, std::uint64_t id) { m_learned->LearnId(link, id); });
}

bool DefinitionChecker::DefinesNames(EntryKind kind) {
    return kind == EntryKind::ToolMaterial || kind == EntryKind::ArmorMaterial || kind == EntryKind::Furnace ||
           kind == EntryKind::Tool;
}

void DefinitionChecker::LinksOf(const FileLine& line, std::vector<LineLink>& links) {
    links.clear();
    // IDs a rename may name: from the line's bytes, as the full check learns them.
    ForEachId(line.bytes, [&](FieldLink link, std::uint64_t id) {
        for (const LinkTableSpec& spec : kLinkTables) {
            if (spec.definer != FieldLink::None) continue;
            for (std::size_t k = 0; k < spec.definitionTables; ++k)
                if (SpecOf(spec.definitionsIn[k]).definer == link) links.push_back({spec.table, true, "#" + std::to_string(id)});
        }
    });
    const ParsedLine& parsed = line.parsed;
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        const std::string_view text = parsed.fields[k];
        if (text.empty()) continue;  // an empty value is checked as empty, and links nothing
        LinkTable table = LinkTable::BlockIds;
        bool defines = false;
        const FieldLink link = rules.fields[k].link;
        if (!LinkTableOf(link, table, defines)) continue;
        if (link == FieldLink::NamesBlockId || link == FieldLink::NamesItemId) {
            ForEachIdNamed(rules.fields[k].form, text,
                           [&](std::string_view, std::uint64_t id) { links.push_back({table, false, "#" + std::to_string(id)}); });
            continue;
        }
        links.push_back({table, defines, LinkKey(table, text)});
    }
}

void DefinitionChecker::SayUndefined(Value& value, Rule rule, const Wording& wording, LinkTable table) {
    Finding& said = value.Say(rule, wording);
    // The names defined, made searchable once for as long as they stay as they are.
    NearestNames& near = m_nearest[static_cast<std::size_t>(table)];
    if (!near.names || near.version != m_links->NamesVersion(table)) {
        // Lines moved take their definitions out and back: the same names are not indexed again.
        std::vector<std::string> names = m_links->DefinedNames(table);
        std::sort(names.begin(), names.end());
        if (!near.names || names != near.names->Names()) near.names = std::make_unique<NearNames>(std::move(names));
        near.version = m_links->NamesVersion(table);
    }
    const std::string_view meant = near.names->Nearest(value.text);
    if (meant.empty()) return;
    said.text += FillPattern(kDidYouMean.In(m_chinese), {Cp936ToUtf8(meant)});
    value.Fix(said, Cp936ToUtf8(meant));
}

void DefinitionChecker::CheckLink(Value& value, std::size_t file, std::size_t lineNumber) {
    LinkTable table;
    bool defines = false;
    if (!LinkTableOf(value.rule.link, table, defines)) return;
    const LinkTableSpec& spec = SpecOf(table);
    const std::string_view text = value.text;
    if (defines) {
        // The first definition of what this line defines: a name learned from this very line is its first.
        const Place here{static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(lineNumber)};
        if (spec.secondCounts) {
            const Place first = m_links->First(table, text, here);
            if (!(first == here)) value.Say(spec.ids ? Rule::IdDefinedTwice : Rule::NameDefinedTwice, kDefinedTwice, {PlaceText(first)});
        }
        if (spec.ids && IsNegative(text)) value.Say(Rule::NegativeId, kNegativeId);
        else if (table == LinkTable::BlockIds) CheckBlockSlot(value);
        return;
    }
    if (spec.ids) return CheckIdsNamed(value);
    if (m_links->Defined(table, text)) return;
    switch (table) {
        case LinkTable::ToolMaterials: return SayUndefined(value, Rule::NoToolMaterial, kNoToolMaterial, table);
        case LinkTable::ArmorMaterials: return SayUndefined(value, Rule::NoArmorMaterial, kNoArmorMaterial, table);
        case LinkTable::Furnaces: return SayUndefined(value, Rule::NoFurnace, kNoFurnace, table);
        case LinkTable::ToolNames: return SayUndefined(value, Rule::NoTool, kNoTool, table);
        case LinkTable::BlockIds:
        case LinkTable::ItemIds:
        case LinkTable::RenamedBlocks:
        case LinkTable::RenamedItems: return;
    }
}

bool DefinitionChecker::GameHolds(bool block, std::uint64_t id) const {
    const auto number = static_cast<std::int64_t>(id);
    if (!(block ? GameHoldsBlock(number) : GameHoldsItem(number))) return false;
    // A game folder of 1.6.4 alone: what came with 1.7.10 is not the game's.
    return m_gameFiles.versions != GameVersions::Only16 || BlockSlotOf(number) != GameBlockSlot::TakenIn17;
}

void DefinitionChecker::CheckIdsNamed(Value& value) {
    const bool block = value.rule.link == FieldLink::NamesBlockId;
    ForEachIdNamed(value.rule.form, value.text, [&](std::string_view text, std::uint64_t id) {
        if (!GameHolds(block, id) && !m_links->Defined(block ? LinkTable::RenamedBlocks : LinkTable::RenamedItems, text))
            value.Say(Rule::UnknownId, kUnknownId, {std::string(text)}, static_cast<std::size_t>(text.data() - value.text.data()),
                      text.size());
    });
}


void DefinitionChecker::CheckAsset(Value& value) {
    const GameAssets* files = value.rule.asset == FieldAsset::Song ? m_gameFiles.songs : m_gameFiles.textures;
    if (!files || files->Empty()) return;
    std::vector<std::string> paths;
    std::vector<MeantAsset> meant;
    const std::string written = value.Shown(value.text);
    AssetPaths(value.rule.asset, written, ArmorPieceOf(value.Line().parsed), paths, meant);
    for (const std::string& path : paths) {
        // Without the game's version jar, its own textures are not looked up (the check says so once).
        if (files == m_gameFiles.textures && !m_gameFiles.gameTextures && path.rfind("assets/minecraft/", 0) == 0) continue;
        const AssetLookup lookup = files->Find(path);
        switch (lookup.found) {
            case AssetFound::Yes: break;
            case AssetFound::OtherCase:
                // A zip's names are read as they are; a folder's, on Windows, in any capitals.
            {
                Finding& said = value.Say(lookup.inZip ? Rule::FileOtherCapitals : Rule::FileOtherCapitalsInFolder, kAssetCase,
                                          {path, lookup.where, lookup.actual});
                // The value in the capitals found: its name as the file is named, where that leads the game to the file.
                const std::size_t colon = written.find(':');
                const std::size_t nameLength = written.size() - (colon == std::string::npos ? 0 : colon + 1);
                std::size_t nameAt = 0;  // a texture's name follows assets/DOMAIN/textures/FOLDER/
                for (int slashes = 0; value.rule.asset != FieldAsset::Song && slashes < 4 && nameAt <= path.size(); ++slashes)
                    nameAt = path.find('/', nameAt) + 1;
                if (nameAt > 0 || value.rule.asset == FieldAsset::Song) {
                    const std::string fixed = written.substr(0, written.size() - nameLength) + lookup.actual.substr(nameAt, nameLength);
                    std::vector<std::string> fixedPaths;
                    std::vector<MeantAsset> unused;
                    AssetPaths(value.rule.asset, fixed, ArmorPieceOf(value.Line().parsed), fixedPaths, unused);
                    if (std::find(fixedPaths.begin(), fixedPaths.end(), lookup.actual) != fixedPaths.end()) value.Fix(said, fixed);
                }
                break;
            }
            case AssetFound::No: {
                const GameAssets* notEnabled = files == m_gameFiles.textures ? m_gameFiles.packsNotEnabled : nullptr;
                if (notEnabled && !notEnabled->Empty()) {
                    const AssetLookup inPack = notEnabled->Find(path);
                    if (inPack.found == AssetFound::Yes) {
                        value.Say(Rule::PackNotEnabled, kPackNotEnabled, {path, inPack.where});
                        break;
                    }
                }
                const MeantAsset* closest = nullptr;
                for (const MeantAsset& other : meant)
                    if (!closest && files->Find(other.path).found == AssetFound::Yes) closest = &other;
                Finding& said = value.Say(Rule::FileMissing, kAssetMissing, {path, files->Where()});
                if (closest) {
                    said.text += FillPattern(kAssetClosest.In(m_chinese), {closest->path});
                    value.Fix(said, closest->value);
                }
                break;
            }
        }
    }
}

void DefinitionChecker::CheckBlockSlot(Value& value) {
    std::uint64_t id = 0;
    if (!IdNumber(value.text, id)) return;
    const auto number = static_cast<std::int64_t>(id);
    const GameThing* thing = GameBlock(number);
    // The game's name of what holds the slot, in the reader's language where the game folder has it.
    const std::string name = thing ? Cp936ToUtf8(NameOfThing(*thing, m_chinese ? m_gameFiles.names : nullptr)) : "?";
    switch (BlockSlotOf(number)) {
        case GameBlockSlot::Free: break;
        case GameBlockSlot::TakenInBoth: value.Say(Rule::BlockIdTaken, kSlotTaken, {name}); break;
        case GameBlockSlot::TakenIn17:
            // The game folder tells which game it is, where it holds one version alone.
            if (m_gameFiles.versions == GameVersions::Only17) value.Say(Rule::BlockIdTaken, kSlotTaken, {name});
            else if (m_gameFiles.versions == GameVersions::Unknown) value.Say(Rule::BlockIdTakenIn17, kSlotTakenIn17, {name});
            break;
        case GameBlockSlot::BeyondTheGame: value.Say(Rule::BlockIdBeyond, kBeyondBlocks); break;
    }
}

void DefinitionChecker::Check(std::size_t file, FileLine& line) {
    if (!m_mixedPlaces.empty()) SayMixedEncodings(file, line);
    const ParsedLine& parsed = line.parsed;
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    const std::size_t before = line.findings.size();

    // The pattern of a custom crafting line, which its settings are read against.
    CraftingPattern pattern;
    std::size_t patternField = 0;
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        Value value(*this, line, k, rules.fields[k]);
        if (value.text.empty()) {
            if (!value.rule.optional) value.Say(Rule::Empty, kEmpty);
            continue;
        }
        const bool number = value.rule.form == FieldForm::WholeNumber || value.rule.form == FieldForm::Decimal ||
                            value.rule.form == FieldForm::DropCount;
        if (!number && SaidOddInValue(value)) {
            // One mistake, one finding: what it names is not looked up, what it defines still counts.
            if (IsDefinition(value.rule.link)) CheckLink(value, file, line.number);
            if (value.rule.form == FieldForm::CraftingPattern) patternField = k;
            continue;
        }
        switch (value.rule.form) {
            case FieldForm::Text: CheckText(value); break;
            case FieldForm::WholeNumber: CheckWholeNumber(value); break;
            case FieldForm::Decimal: CheckDecimal(value); break;
            case FieldForm::TrueFalse: CheckTrueFalse(value); break;
            case FieldForm::OneOf: CheckOneOf(value, m_chinese); break;
            case FieldForm::DropCount: CheckDropCount(value); break;
            case FieldForm::CraftingPattern:
                pattern = ParseCraftingPattern(value.text);
                patternField = k;
                if (!pattern.wellFormed) CheckPattern(value);
                break;
            case FieldForm::PatternSettings: CheckSettings(value, pattern, patternField); break;
            case FieldForm::IdList: CheckIdList(value); break;
            case FieldForm::SongName: CheckSongName(value); break;
            case FieldForm::WornTexture: CheckWornTexture(value); break;
            case FieldForm::ChestName: CheckChestName(value, m_chinese); break;
        }
        CheckLink(value, file, line.number);
        // A song named with .ogg is one mistake: its file is not looked for as well.
        if (value.rule.asset != FieldAsset::None && !(value.rule.form == FieldForm::SongName && NamedWithOgg(value.text)))
            CheckAsset(value);
    }

    // Bounds between fields: the lower not above the upper.
    if (rules.order.lower) {
        const std::size_t low = static_cast<std::size_t>(rules.order.lower) - 1, high = static_cast<std::size_t>(rules.order.upper) - 1;
        if (IsDecimalForm(parsed.fields[low]) && IsDecimalForm(parsed.fields[high]) &&
            ValueOf(parsed.fields[low]) > ValueOf(parsed.fields[high])) {
            Value lower(*this, line, low, rules.fields[low]), upper(*this, line, high, rules.fields[high]);
            lower.Say(Rule::BoundsOrder, kOrder, {upper.Label(), Cp936ToUtf8(upper.text)});
        }
    }
    std::stable_sort(line.findings.begin() + static_cast<std::ptrdiff_t>(before), line.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.column < b.column; });
}

void DefinitionChecker::CheckSettings(Value& value, const CraftingPattern& pattern, std::size_t patternField) {
    const PatternSettings parsed = ParsePatternSettings(value.text);
    if (!parsed.wellFormed) return (void)value.Say(Rule::PatternSettings, kSettings);
    std::string set;
    for (const PatternSetting& setting : parsed.settings) {
        const std::string letter(1, setting.letter);
        if (set.find(setting.letter) != std::string::npos) {
            value.Say(Rule::LetterTwice, kLetterTwice, {letter}).text = FillPattern(kLetterTwice.In(m_chinese), {value.Label(), letter});
            continue;
        }
        set += setting.letter;
        if (pattern.wellFormed && pattern.letters.find(setting.letter) == std::string::npos)
            value.Say(Rule::SettingUnused, kSettingUnused).text = FillPattern(kSettingUnused.In(m_chinese), {value.Label(), letter});
    }
    if (!pattern.wellFormed) return;
    Value patternValue(*this, value.Line(), patternField, RulesOf(EntryKind::CustomCrafting).fields[patternField]);
    for (const char letter : pattern.letters)
        if (set.find(letter) == std::string::npos)
            patternValue.Say(Rule::LetterUnset, kLetterUnset).text =
                FillPattern(kLetterUnset.In(m_chinese), {patternValue.Label(), Cp936ToUtf8(std::string(1, letter))});
}

void CheckDefinitionTexts(const std::vector<const DecodedText*>& texts, const std::vector<std::string>& names,
                          bool chinese, const std::function<void(std::size_t, FileLine&)>& use, GameFiles gameFiles) {
    DefinitionChecker checker(chinese, names);
    checker.UseGameFiles(gameFiles);
    // Where files are in both encodings, each one's first garbled line, and whether GBK holds its text.
    bool utf8 = false, gbk = false;
    for (const DecodedText* text : texts) {
        utf8 = utf8 || text->encoding == Encoding::Utf8;
        gbk = gbk || text->encoding == Encoding::Cp936;
    }
    for (std::size_t file = 0; file < texts.size(); ++file) {
        GarbledFile garbled;
        garbled.encoding = texts[file]->encoding;
        if (utf8 && gbk && (garbled.encoding == Encoding::Utf8 || garbled.encoding == Encoding::Cp936)) {
            RowReader rows(texts[file]->text, RowEnds::Lf);
            for (std::string_view row; rows.Next(row) && !garbled.beyondGbk;) {
                const GarbledText text = GarbledLine(row);
                if (text.column && garbled.line == 0) garbled.line = rows.Number(), garbled.column = text.column;
                garbled.beyondGbk = text.beyondGbk;
                if (garbled.line && garbled.encoding == Encoding::Cp936) break;
            }
        }
        checker.SetGarbledOf(file, garbled);
    }
    FileLine line;
    // First what every line defines, so that a line may name what a later line or file defines: only tool
    // material, furnace and tool lines define names, and their keywords are ASCII in every encoding.
    for (std::size_t file = 0; file < texts.size(); ++file) {
        RowReader rows(texts[file]->text, RowEnds::Lf);
        const DefinitionFileReader reader(*texts[file], chinese, false);
        for (std::string_view row; rows.Next(row);) {
            const KindSpec* kind = checker.LearnDefinedIds(row);
            if (kind && DefinitionChecker::DefinesNames(kind->kind)) {
                reader.Read(row, rows.Number(), line);
                checker.Learn(file, line);
            }
        }
    }
    // Then every line, in order.
    for (std::size_t file = 0; file < texts.size(); ++file) {
        DefinitionFileReader reader(*texts[file], chinese);
        while (reader.Next(line)) {
            if (line.number == 1) checker.FileFindings(file, *texts[file], line.findings);
            checker.Check(file, line);
            use(file, line);
        }
    }
}
