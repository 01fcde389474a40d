#include "DefinitionChecker.h"

#include <algorithm>
#include <cstdlib>

#include "Cp936.h"
#include "FieldRules.h"
#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kEmpty{"{1}: empty, but a value is needed", "{1}：是空的，需要填写"};
constexpr Wording kWholeNumber{"{1} \"{2}\": expected a whole number, such as 280", "{1}“{2}”：应为整数，例如 280"};
constexpr Wording kCount{"{1} \"{2}\": expected a whole number of at least 1", "{1}“{2}”：应为不小于 1 的整数"};
constexpr Wording kNumber{"{1} \"{2}\": expected a number, such as 3 or 3.0", "{1}“{2}”：应为数字，例如 3 或 3.0"};
constexpr Wording kZeroToOne{"{1} \"{2}\": expected a number from 0 to 1", "{1}“{2}”：应为 0 到 1 之间的数字"};
constexpr Wording kTrueFalse{"{1} \"{2}\": expected true or false", "{1}“{2}”：应为 true 或 false"};
constexpr Wording kOneOf{"{1} \"{2}\": expected one of {3}", "{1}“{2}”：应为 {3} 之一"};
constexpr Wording kDropCount{"{1} \"{2}\": expected a count N or a random count NrM with N not above M, such as 1r3",
                             "{1}“{2}”：应为一个数量 N，或者随机数量 NrM（N 不大于 M），例如 1r3"};
constexpr Wording kPattern{"{1} \"{2}\": expected 1 to 3 rows in single quotes joined by -, each of 1 to 3 characters, such as ' ws'-'w s'-' ws'",
                           "{1}“{2}”：应为用 - 连接的 1 到 3 行，每行用单引号括起来、有 1 到 3 个字符，例如 ' ws'-'w s'-' ws'"};
constexpr Wording kSettings{"{1} \"{2}\": expected settings c=ID separated by spaces, such as w=280 s=287",
                            "{1}“{2}”：应为用空格隔开的 字母=ID，例如 w=280 s=287"};
constexpr Wording kLetterUnset{"{1}: the pattern's letter \"{2}\" has no setting", "{1}：公式里的字母“{2}”没有设置"};
constexpr Wording kLetterTwice{"{1}: the letter \"{2}\" is set twice", "{1}：字母“{2}”设置了两次"};
constexpr Wording kSettingUnused{"{1}: the setting of \"{2}\" is used by no letter of the pattern", "{1}：“{2}”的设置在公式里没有用到"};
constexpr Wording kIdList{"{1} \"{2}\": expected 1 to 9 IDs joined by -, such as 334-339-339-339",
                          "{1}“{2}”：应为用 - 连接的 1 到 9 个 ID，例如 334-339-339-339"};
constexpr Wording kSong{"{1} \"{2}\": name the song without \".ogg\"; the file is the name with .ogg", "{1}“{2}”：歌曲名称不要带“.ogg”，歌曲文件是 歌曲名.ogg"};
constexpr Wording kOrder{"{1} \"{2}\" is above {3} \"{4}\"", "{1}“{2}”比{3}“{4}”还大"};
constexpr Wording kNoToolMaterial{"{1} \"{2}\": no tool material line defines it", "{1}“{2}”：没有哪一行工具材料定义了它"};
constexpr Wording kNoFurnace{"{1} \"{2}\": no furnace line defines it", "{1}“{2}”：没有哪一行自定义熔炉定义了它"};
constexpr Wording kDefinedTwice{"{1} \"{2}\" is defined a second time; first at {3}", "{1}“{2}”被第二次定义；第一次在 {3}"};
constexpr Wording kMark{"the file starts with a byte-order mark, which the game reads as part of the first keyword: save it as UTF-8 without one",
                        "文件开头有字节顺序标记，游戏会把它当成第一个关键字的一部分：请另存为不带标记的 UTF-8"};
constexpr Wording kWordSeparator{", ", "、"};
// clang-format on

bool IsWhole(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsNumber(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return IsWhole(text);
    return IsWhole(text.substr(0, point)) && IsWhole(text.substr(point + 1));
}

double NumberOf(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Whether a word is one of a list "a b/c d": each word alone and the pair as written.
bool IsOneOf(std::string_view value, std::string_view choices) {
    for (std::size_t start = 0; start < choices.size();) {
        std::size_t end = choices.find(' ', start);
        if (end == std::string_view::npos) end = choices.size();
        const std::string_view choice = choices.substr(start, end - start);
        if (value == choice) return true;
        const std::size_t slash = choice.find('/');
        if (slash != std::string_view::npos && (value == choice.substr(0, slash) || value == choice.substr(slash + 1)))
            return true;
        start = end + 1;
    }
    return false;
}

bool IsDropCount(std::string_view text) {
    const std::size_t r = text.find('r');
    if (r == std::string_view::npos) return IsWhole(text) && NumberOf(text) >= 1;
    const std::string_view low = text.substr(0, r), high = text.substr(r + 1);
    return IsWhole(low) && IsWhole(high) && NumberOf(low) >= 1 && NumberOf(low) <= NumberOf(high);
}

// The rows of a pattern, or false when it is not 1 to 3 quoted rows of 1 to 3 characters joined by -.
bool PatternRows(std::string_view text, std::vector<std::string_view>& rows) {
    rows.clear();
    for (std::size_t at = 0;;) {
        if (at >= text.size() || text[at] != '\'') return false;
        const std::size_t close = text.find('\'', at + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view row = text.substr(at + 1, close - at - 1);
        if (row.empty() || row.size() > 3 || rows.size() == 3) return false;
        rows.push_back(row);
        at = close + 1;
        if (at == text.size()) return true;
        if (text[at] != '-') return false;
        ++at;
    }
}

}  // namespace

void DefinitionChecker::Warn(FileLine& line, std::size_t column, const std::string& text) {
    line.findings.push_back({Severity::Warning, column, text});
}

std::string DefinitionChecker::PlaceText(const Place& place) const {
    return m_fileNames[place.file] + ":" + std::to_string(place.line);
}

Finding DefinitionChecker::MarkFinding() const {
    return {Severity::Warning, 1, FillPattern(kMark.In(m_chinese), {})};
}

void DefinitionChecker::Learn(std::size_t file, const FileLine& line) {
    const ParsedLine& parsed = line.parsed;
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return;
    const KindRules& rules = RulesOf(parsed.kind->kind);
    const Place here{static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(line.number)};
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        if (rules.fields[k].link == FieldLink::DefinesToolMaterial) m_toolMaterialNames.Insert(parsed.fields[k], here);
        if (rules.fields[k].link == FieldLink::DefinesFurnace) m_furnaceNames.Insert(parsed.fields[k], here);
    }
}

void DefinitionChecker::Check(std::size_t file, FileLine& line) {
    const ParsedLine& parsed = line.parsed;
    if (!parsed.kind || parsed.fields.size() != static_cast<std::size_t>(parsed.kind->slotCount)) return;
    const KindSpec& kind = *parsed.kind;
    const KindRules& rules = RulesOf(kind.kind);
    const std::size_t before = line.findings.size();
    const auto label = [&](std::size_t k) { return Cp936ToUtf8(SlotLabel(kind, static_cast<int>(k) + 1)); };
    const auto column = [&](std::size_t k) {
        return Cp936CharactersBefore(line.cp936, static_cast<std::size_t>(parsed.fields[k].data() - line.cp936.data())) + 1;
    };
    const auto say = [&](std::size_t k, const Wording& wording, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{label(k), Cp936ToUtf8(parsed.fields[k])};
        arguments.insert(arguments.end(), more.begin(), more.end());
        Warn(line, column(k), FillPattern(wording.In(m_chinese), arguments));
    };

    std::vector<std::string_view> rows;
    std::string patternLetters;
    bool patternGood = false;
    for (std::size_t k = 0; k < parsed.fields.size(); ++k) {
        const FieldRule& rule = rules.fields[k];
        const std::string_view value = parsed.fields[k];
        if (value.empty()) {
            if (!rule.optional) Warn(line, column(k), FillPattern(kEmpty.In(m_chinese), {label(k)}));
            continue;
        }
        switch (rule.form) {
            case FieldForm::Text: break;
            case FieldForm::WholeNumber:
                if (!IsWhole(value)) say(k, rule.atLeastOne ? kCount : kWholeNumber);
                else if (rule.atLeastOne && NumberOf(value) < 1) say(k, kCount);
                break;
            case FieldForm::Number:
                if (!IsNumber(value)) say(k, rule.zeroToOne ? kZeroToOne : kNumber);
                else if (rule.zeroToOne && (NumberOf(value) < 0 || NumberOf(value) > 1)) say(k, kZeroToOne);
                break;
            case FieldForm::TrueFalse:
                if (Lower(value) != "true" && Lower(value) != "false") say(k, kTrueFalse);
                break;
            case FieldForm::OneOf:
                if (!IsOneOf(value, rule.choices)) {
                    std::string list;
                    for (std::string_view choices = rule.choices; !choices.empty();) {
                        const std::size_t end = std::min(choices.find(' '), choices.size());
                        list += (list.empty() ? "" : FillPattern(kWordSeparator.In(m_chinese), {})) + std::string(choices.substr(0, end));
                        choices.remove_prefix(std::min(end + 1, choices.size()));
                    }
                    say(k, kOneOf, {list});
                }
                break;
            case FieldForm::DropCount:
                if (!IsDropCount(value)) say(k, kDropCount);
                break;
            case FieldForm::CraftingPattern:
                patternGood = PatternRows(value, rows);
                if (!patternGood) say(k, kPattern);
                for (const std::string_view row : rows)
                    for (const char c : row)
                        if (c != ' ' && patternLetters.find(c) == std::string::npos) patternLetters += c;
                break;
            case FieldForm::PatternSettings: {
                std::string set;
                bool good = true;
                for (std::size_t at = 0; at <= value.size() && good;) {
                    const std::size_t end = std::min(value.find(' ', at), value.size());
                    const std::string_view setting = value.substr(at, end - at);
                    at = end + 1;
                    if (setting.empty() && end < value.size()) continue;  // two spaces
                    good = setting.size() >= 3 && setting[1] == '=' && IsWhole(setting.substr(2));
                    if (!good) break;
                    if (set.find(setting[0]) != std::string::npos) {
                        Warn(line, column(k), FillPattern(kLetterTwice.In(m_chinese), {label(k), std::string(1, setting[0])}));
                    } else {
                        set += setting[0];
                        if (patternGood && patternLetters.find(setting[0]) == std::string::npos)
                            Warn(line, column(k), FillPattern(kSettingUnused.In(m_chinese), {label(k), std::string(1, setting[0])}));
                    }
                }
                if (!good) {
                    say(k, kSettings);
                } else if (patternGood) {
                    for (const char letter : patternLetters)
                        if (set.find(letter) == std::string::npos)
                            Warn(line, column(0), FillPattern(kLetterUnset.In(m_chinese), {label(0), Cp936ToUtf8(std::string(1, letter))}));
                }
                break;
            }
            case FieldForm::IdList: {
                std::size_t ids = 0;
                bool good = true;
                for (std::size_t at = 0; at <= value.size() && good; ++ids) {
                    const std::size_t end = std::min(value.find('-', at), value.size());
                    good = IsWhole(value.substr(at, end - at));
                    at = end + 1;
                }
                if (!good || ids > 9) say(k, kIdList);
                break;
            }
            case FieldForm::SongName:
                if (value.size() >= 4 && Lower(value.substr(value.size() - 4)) == ".ogg") say(k, kSong);
                break;
        }

        // What the line defines, and what it names.
        const Place here{static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(line.number)};
        // A name learned from this very line is its first definition.
        const auto once = [&](NameTable& firsts) {
            const auto [first, added] = firsts.Insert(value, here);
            if (!added && !(first == here)) say(k, kDefinedTwice, {PlaceText(first)});
        };
        const auto onceId = [&](Ids& ids) {
            if (!IsWhole(value) || value.size() > 18) return once(ids.texts);
            std::uint64_t number = 0;
            for (const char c : value) number = number * 10 + static_cast<std::uint64_t>(c - '0');
            const auto [first, added] = ids.numbers.Insert(number, here);
            if (!added) say(k, kDefinedTwice, {PlaceText(first)});
        };
        switch (rule.link) {
            case FieldLink::None: break;
            case FieldLink::DefinesBlockId: onceId(m_blockIds); break;
            case FieldLink::DefinesItemId: onceId(m_itemIds); break;
            case FieldLink::DefinesToolMaterial: once(m_toolMaterialNames); break;
            case FieldLink::DefinesArmorMaterial: once(m_armorMaterialNames); break;
            case FieldLink::DefinesFurnace: once(m_furnaceNames); break;
            case FieldLink::NamesToolMaterial:
                if (!m_toolMaterialNames.Find(value)) say(k, kNoToolMaterial);
                break;
            case FieldLink::NamesFurnace:
                if (!m_furnaceNames.Find(value)) say(k, kNoFurnace);
                break;
        }
    }

    // Bounds between fields: the lower not above the upper.
    if (rules.order.lower) {
        const std::size_t low = static_cast<std::size_t>(rules.order.lower) - 1, high = static_cast<std::size_t>(rules.order.upper) - 1;
        if (IsNumber(parsed.fields[low]) && IsNumber(parsed.fields[high]) && NumberOf(parsed.fields[low]) > NumberOf(parsed.fields[high]))
            say(low, kOrder, {label(high), Cp936ToUtf8(parsed.fields[high])});
    }
    std::stable_sort(line.findings.begin() + static_cast<std::ptrdiff_t>(before), line.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.column < b.column; });
}

void CheckDefinitionTexts(const std::vector<const DecodedText*>& texts, const std::vector<std::string>& names,
                          bool chinese, const std::function<void(std::size_t, FileLine&)>& use) {
    DefinitionChecker checker(chinese, names);
    FileLine line;
    // First what every line defines, so that a line may name what a later line or file defines:
    // only tool material and furnace lines define names, and their keywords are ASCII in every encoding.
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const DefinitionFileReader reader(*texts[index], chinese, false);
        RowReader rows(texts[index]->text, RowEnds::Lf);
        for (std::string_view row; rows.Next(row);) {
            const std::string_view keyword = row.substr(0, row.find(','));
            if (keyword != FindKind(EntryKind::ToolMaterial)->keyword && keyword != FindKind(EntryKind::Furnace)->keyword)
                continue;
            reader.Read(row, rows.Number(), line);
            checker.Learn(index, line);
        }
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        for (DefinitionFileReader reader(*texts[index], chinese); reader.Next(line);) {
            if (line.number == 1 && texts[index]->byteOrderMark) line.findings.insert(line.findings.begin(), checker.MarkFinding());
            checker.Check(index, line);
            use(index, line);
        }
    }
}
