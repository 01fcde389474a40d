/*
 * Holds the one table that gives a rule its name, severity and meaning in two languages, and turns
 * rules and severities into the words people read. A caller goes from a Rule to its row with
 * SpecOf, then from the row's severity to text with SeverityName, SeverityWord or SeverityMeaning.
 * A rule's number is also its row's index, so the rows must follow the enumeration; a check at
 * compile time holds the two together. The data is constexpr with static storage, so nothing has
 * to be set up first and the references handed out stay valid for the whole run.
 */
#include "FindingRules.h"

namespace {

// Short names for the severity column, so a row stays on one line. They sit in the unnamed
// namespace, so other source files are free to use the same letters.
constexpr Severity E = Severity::Error, W = Severity::Warning, N = Severity::Note;

// clang-format off
constexpr std::array<RuleSpec, kRuleCount> kRules = {{
    {Rule::Utf16File, "utf16-file", E, {"a UTF-16 file, which the game cannot read", "UTF-16 编码的文件，游戏读不了"}},
    {Rule::ByteOrderMark, "byte-order-mark", E, {"a byte-order mark, which the game reads as part of the first keyword: line 1 is lost", "字节顺序标记，游戏会把它当成第一个关键字的一部分：第 1 行会丢失"}},
    {Rule::NotText, "not-text", E, {"bytes that are neither UTF-8 nor GBK", "既不是 UTF-8 也不是 GBK 的字节"}},
    {Rule::OtherEncodingLine, "other-encoding-line", E, {"a line in another encoding than its file: read garbled", "和文件编码不同的行：读出来是乱码"}},
    {Rule::NotInFileEncoding, "not-in-file-encoding", E, {"a character typed in an editor that the file's encoding (GBK) cannot hold: saved, it is lost", "在编辑器里输入了文件编码（GBK）放不下的字符：保存后就丢了"}},
    {Rule::MixedEncodings, "mixed-encodings", W, {"files with Chinese text in two encodings, which the game reads in one", "有中文的文件用了两种编码，而游戏只用一种编码读"}},
    {Rule::UnknownKeyword, "unknown-keyword", E, {"a keyword that no kind has: the line is not read", "没有这个关键字的项目：这一行不会被读取"}},
    {Rule::ValueCount, "value-count", E, {"too many or too few values (a comma inside a value, a decimal comma)", "参数太多或太少（参数里有逗号、小数写成了逗号）"}},
    {Rule::FullWidthComma, "full-width-comma", E, {"full-width commas （，） between values", "参数之间用了全角逗号（，）"}},
    {Rule::TabBetweenValues, "tab-between-values", E, {"tabs between values, where the game splits at commas only", "参数之间用了制表符，而游戏只在逗号处分开"}},
    {Rule::LineEndInside, "line-end-inside", E, {"a carriage return inside a line", "行内有回车"}},
    {Rule::ControlCharacter, "control-character", E, {"a control character inside a line", "行内有控制字符"}},
    {Rule::InvisibleCharacter, "invisible-character", W, {"an invisible character or an odd space in a name or word (U+200B, U+3000, U+00A0, U+FEFF), which the game keeps", "名字或词里的不可见字符或特殊空格（U+200B、U+3000、U+00A0、U+FEFF），游戏会保留"}},
    {Rule::FileNotRead, "file-not-read", N, {"definition lines in a file the game does not read (.qova.txt)", "游戏不读的文件里的定义代码（.qova.txt）"}},
    {Rule::IdDefinedTwice, "id-defined-twice", E, {"a block or item ID defined a second time: the game stops at start-up", "第二次定义的方块或物品 ID：游戏启动时会停下"}},
    {Rule::NegativeId, "negative-id", E, {"a negative block or item ID", "负数的方块或物品 ID"}},
    {Rule::BlockIdTaken, "block-id-taken", E, {"a block ID the game holds itself: the game stops at start-up", "游戏自己占用的方块 ID：游戏启动时会停下"}},
    {Rule::BlockIdBeyond, "block-id-beyond", E, {"a block ID above 4095: the game stops at start-up", "大于 4095 的方块 ID：游戏启动时会停下"}},
    {Rule::BlockIdTakenIn17, "block-id-taken-in-1.7", W, {"a block ID the game 1.7.10 holds itself (1.6.4 does not)", "游戏 1.7.10 自己占用的方块 ID（1.6.4 没有）"}},
    {Rule::NameDefinedTwice, "name-defined-twice", W, {"a tool material, armour material or furnace defined a second time", "第二次定义的工具材料、装备材料或熔炉"}},
    {Rule::NoToolMaterial, "no-tool-material", W, {"a tool material that no line defines", "没有定义的工具材料"}},
    {Rule::NoArmorMaterial, "no-armor-material", W, {"an armour material that no line defines", "没有定义的装备材料"}},
    {Rule::NoFurnace, "no-furnace", W, {"a furnace that no line defines", "没有定义的熔炉"}},
    {Rule::NoTool, "no-tool", W, {"a tool name that no tool line defines", "没有哪一行工具定义的工具名称"}},
    {Rule::UnknownId, "unknown-id", N, {"an ID that neither the game nor the files hold (another mod may)", "游戏和文件里都没有的 ID（也许是别的模组的）"}},
    {Rule::UnknownChest, "unknown-chest", W, {"a chest name the game does not have", "游戏里没有的箱子名称"}},
    {Rule::Empty, "empty", W, {"an empty value that is needed", "需要填写却是空的参数"}},
    {Rule::UnreadableNumber, "unreadable-number", E, {"a number the game's reader cannot read (a decimal where a whole number belongs, letters, spaces in a whole number, invisible characters): the line is lost", "游戏读不了的数字（该是整数的地方写了小数、字母、整数里的空格、不可见字符）：这一行会丢失"}},
    {Rule::NumberReadAnyway, "number-read-anyway", N, {"a number the game reads, written in an unusual way (+, full-width digits in a whole number, spaces around a decimal, f)", "游戏能读、但写法少见的数字（+、整数里的全角数字、小数前后的空格、f）"}},
    {Rule::OutOfBounds, "out-of-bounds", W, {"a number outside what the game can use (light 0 to 1, layers 0 to 255, counts)", "超出游戏能用的范围的数字（光强 0 到 1、层数 0 到 255、数量）"}},
    {Rule::BoundsOrder, "bounds-order", W, {"a lowest value above its highest", "最低值比最高值还大"}},
    {Rule::NotTrueFalse, "not-true-false", W, {"a value other than true or false", "不是 true 或 false 的值"}},
    {Rule::NotAChoice, "not-a-choice", W, {"a word its help text does not list (materials, tool types)", "帮助里没有列出的词（材质、工具类型）"}},
    {Rule::DropCount, "drop-count", W, {"a drop count N or NrM the game cannot read, or with N above M", "游戏读不了的掉落数量（应为 N 或 NrM），或者 N 比 M 大"}},
    {Rule::Pattern, "pattern", W, {"a crafting pattern in another form than ' ws'-'w s'", "写法不对的合成公式"}},
    {Rule::PatternSettings, "pattern-settings", W, {"pattern settings in another form than w=280 s=287", "写法不对的公式变量设置"}},
    {Rule::LetterUnset, "letter-unset", W, {"a letter of the pattern with no setting", "公式里没有设置的字母"}},
    {Rule::LetterTwice, "letter-twice", W, {"a letter set twice", "设置了两次的字母"}},
    {Rule::SettingUnused, "setting-unused", N, {"a setting no letter of the pattern uses", "公式里没有用到的设置"}},
    {Rule::IdList, "id-list", W, {"an ID list other than 1 to 9 IDs joined by -", "不是用 - 连接 1 到 9 个 ID 的列表"}},
    {Rule::LootRateZero, "loot-rate-zero", N, {"a loot rate of 0: the item never appears", "出现率为 0：物品永远不会出现"}},
    {Rule::SpacesInName, "spaces-in-name", N, {"spaces around a name, which the game keeps", "名字前后的空格，游戏会保留"}},
    {Rule::SongWithOgg, "song-with-ogg", W, {"a song named with .ogg, which the game adds itself", "歌曲名称带了 .ogg，游戏会自己加上"}},
    {Rule::WornSuffix, "worn-suffix", N, {"a worn armour texture named with the _1 or _2 the game adds", "穿上的装备贴图名字带了游戏会自己加的 _1 或 _2"}},
    {Rule::FileMissing, "file-missing", W, {"a texture or song that is not where the game looks", "游戏要找的贴图或歌曲不在那里"}},
    {Rule::FileOtherCapitals, "file-other-capitals", W, {"a texture in a zip only in other capitals, which the game does not find", "压缩包里的贴图只有大小写不同的，游戏找不到"}},
    {Rule::FileOtherCapitalsInFolder, "file-other-capitals-in-folder", N, {"a texture in a folder only in other capitals (found on Windows only)", "文件夹里的贴图只有大小写不同的（只有 Windows 上能找到）"}},
    {Rule::PackNotEnabled, "pack-not-enabled", W, {"a texture found only in a resource pack that options.txt does not enable", "只在 options.txt 没有启用的资源包里的贴图"}},
}};
// clang-format on

constexpr bool InRuleOrder() {
    // A rule added in the middle of the enumeration without a row shifts the later numbers by one,
    // so the comparison fails at the new rule's index. A row left out at the end is filled with
    // zeros by std::array, reads as rule 0 and fails too. With the first two rows swapped, k = 0
    // finds rule 1 and the result is false.
    for (std::size_t k = 0; k < kRules.size(); ++k)
        if (static_cast<std::size_t>(kRules[k].rule) != k) return false;
    // Row k now holds rule k from 0 to kRuleCount - 1, so no rule is absent and none has two rows.
    return true;
}
// Stops the build where SpecOf would otherwise hand out a neighbour's row. A row too many is
// already refused by the array's size. That size is counted from PackNotEnabled, so a rule added
// after it needs kRuleCount moved to the new last one.
static_assert(InRuleOrder(), "the table holds every rule, in the order of the enumeration");

// Two outcomes share this severity: one line is lost, as with unreadable-number, or the whole game
// stops at start-up, as with block-id-beyond.
constexpr Wording kErrorMeaning{"the game's reader throws, or the value stops the game: the line is lost, or start-up stops",
                                "游戏读不了这个值，或者它让游戏停下：这一行会丢失，或者游戏启动时会停下"};
// At this level the value does get through the reader: with bounds-order both numbers are read,
// and the trouble comes from the lowest being above the highest.
constexpr Wording kWarningMeaning{"the value is read, but the game misbehaves",
                                  "游戏能读这个值，但会出毛病"};
// These words promise an exit status of 0, so they have to change together with the code that sets
// it.
constexpr Wording kNoteMeaning{"the value is read and works, but oddly; exit status stays 0",
                               "游戏能读这个值，也能用，但写法少见；不影响退出状态"};

}  // namespace

// Gives the same English word whatever the reader's language, so output that tools match on does
// not vary; SeverityWord is the one to show to people.
const char* SeverityName(Severity severity) {
    // With no default label, compilers that check switches over enumerations can point here when a
    // severity is added without its case.
    switch (severity) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
        case Severity::Note: return "note";
    }
    // Reached by a value cast from outside the three enumerators: an empty string, not null, so it
    // can still be printed.
    return "";
}

// Returns a reference to one of the constants above, so the caller owns nothing and may keep it.
const Wording& SeverityMeaning(Severity severity) {
    switch (severity) {
        case Severity::Error: return kErrorMeaning;
        case Severity::Warning: return kWarningMeaning;
        case Severity::Note: return kNoteMeaning;
    }
    // A reference has to refer to something, so a value outside the enumeration gets the mildest
    // meaning.
    return kNoteMeaning;
}

const Wording& SeverityWord(Severity severity) {
    // Static because the function returns references to these: as plain locals they would be gone
    // once it returned.
    static constexpr Wording kError{"error", "错误"}, kWarning{"warning", "警告"}, kNote{"note", "提示"};
    switch (severity) {
        case Severity::Error: return kError;
        case Severity::Warning: return kWarning;
        case Severity::Note: return kNote;
    }
    // The same fallback as in SeverityMeaning, so the word and the meaning agree even for an odd
    // value.
    return kNote;
}

// Direct indexing with no search and no range check: Rule::NotText is number 2 and gives
// kRules[2]. The argument must be one of the enumerators.
const RuleSpec& SpecOf(Rule rule) { return kRules[static_cast<std::size_t>(rule)]; }

// The same array SpecOf reads, not a copy; walking it gives the rules in the order of the
// enumeration.
const std::array<RuleSpec, kRuleCount>& AllRules() { return kRules; }
