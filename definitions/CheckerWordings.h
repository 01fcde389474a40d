/*
 * Holds the sentences that findings are built from, each constant pairing an English text with a
 * Chinese one. Nothing is computed here: other code picks a constant and fills its numbered
 * places. Both texts of a constant use the same numbers, though not always in the same order, so a
 * place that is added or renumbered has to change in both and wherever the arguments are passed.
 * Some constants are whole findings, while others are pieces to be joined to one, and these count
 * their own arguments from {1}.
 */
#pragma once

// What the checker says, in both languages: {1} is a value's label and {2} the
// value, then each wording's own arguments. Listed among the sources, so that a
// compiler without -fexec-charset gets its texts in code page 936 too.
#include "Wording.h"

namespace checker_wordings {

// clang-format off
constexpr Wording kEmpty{"{1}: empty, but a value is needed", "{1}：是空的，需要填写"};
constexpr Wording kWholeNumber{"{1} \"{2}\": expected a whole number, such as 280", "{1}“{2}”：应为整数，例如 280"};
// The limits are those of a signed 32-bit integer, so 2147483648 is the first value too large.
constexpr Wording kWholeRange{"{1} \"{2}\": a whole number goes from -2147483648 to 2147483647",
                              "{1}“{2}”：整数只能在 -2147483648 到 2147483647 之间"};
constexpr Wording kNumber{"{1} \"{2}\": expected a decimal, such as 3.0", "{1}“{2}”：应为小数，例如 3.0"};
constexpr Wording kWholeNotDecimal{"{1} \"{2}\": the game reads a whole number here and cannot read a decimal; write {3}",
                                   "{1}“{2}”：游戏在这里读的是整数，读不了小数；请写成 {3}"};
// A piece rather than a finding: {1} and {2} are two alternatives here, not a label and a value.
constexpr Wording kOr{"{1} or {2}", "{1} 或 {2}"};
constexpr Wording kOddInNumber{"{1} \"{2}\": {3} in the number, which the game cannot read; delete it",
                               "{1}“{2}”：数字里有{3}，游戏读不了；请删掉它"};
constexpr Wording kOddInValue{"{1} \"{2}\": {3} in it, which the game keeps as part of the value; delete it",
                              "{1}“{2}”：里面有{3}，游戏会把它当成值的一部分；请删掉它"};
// Both ends belong to the world, so 0 and 255 are still good layers.
constexpr Wording kLayer{"{1} \"{2}\": the world is 0 to 255 high; no vein forms there", "{1}“{2}”：世界的高度是 0 到 255；那里不会生成矿脉"};
constexpr Wording kPatternQuotes{"{1} \"{2}\": Chinese quotes ‘ ’ where the pattern's ' belong; write '",
                                 "{1}“{2}”：公式里该用英文单引号 ' 的地方用了中文引号 ‘ ’；请写 '"};
constexpr Wording kAtLeast{"{1} \"{2}\": at least {3}", "{1}“{2}”：至少是 {3}"};
constexpr Wording kFromTo{"{1} \"{2}\": from {3} to {4}", "{1}“{2}”：应在 {3} 到 {4} 之间"};
constexpr Wording kSpaceBefore{"{1} \"{2}\": a space before {3}", "{1}“{2}”：{3} 前面有空格"};
constexpr Wording kSpaceAfter{"{1} \"{2}\": a space after {3}", "{1}“{2}”：{3} 后面有空格"};
// {3} is the number without its sign: for "+5" it is 5.
constexpr Wording kPlus{"{1} \"{2}\": a + before the number; write {3}", "{1}“{2}”：数字前面有 +，请写成 {3}"};
// {3} is the letter and {4} the number without it: "3.0f" gives f and 3.0.
constexpr Wording kSuffix{"{1} \"{2}\": the letter {3} after the number; write {4}", "{1}“{2}”：数字后面有字母 {3}，请写成 {4}"};
constexpr Wording kFullWidthDigit{"{1} \"{2}\": a full-width digit {3}; write {4}", "{1}“{2}”：全角数字 {3}，请写成 {4}"};
constexpr Wording kTrueFalse{"{1} \"{2}\": expected true or false", "{1}“{2}”：应为 true 或 false"};
constexpr Wording kOneOf{"{1} \"{2}\": expected one of {3}", "{1}“{2}”：应为 {3} 之一"};
// The order of the two numbers matters: 1r3 is accepted, but 3r1 has the right form and still
// breaks the rule that N is not above M.
constexpr Wording kDropCount{"{1} \"{2}\": expected a whole count N or a random count NrM with N not above M, such as 1r3",
                             "{1}“{2}”：应为一个数量 N，或者随机数量 NrM（N 不大于 M），例如 1r3"};
// The example has three rows of three characters, and a space in a row counts as one of them. Its
// letters w and s are the ones that the example in kSettings sets, so the two are best changed
// together.
constexpr Wording kPattern{"{1} \"{2}\": expected 1 to 3 rows in single quotes joined by -, each of 1 to 3 characters, such as ' ws'-'w s'-' ws'",
                           "{1}“{2}”：应为用 - 连接的 1 到 3 行，每行用单引号括起来、有 1 到 3 个字符，例如 ' ws'-'w s'-' ws'"};
constexpr Wording kSettings{"{1} \"{2}\": expected settings c=ID separated by spaces, such as w=280 s=287",
                            "{1}“{2}”：应为用空格隔开的 字母=ID，例如 w=280 s=287"};
// This and the next two compare the pattern with its settings, so {2} is a single letter and not
// the whole value.
constexpr Wording kLetterUnset{"{1}: the pattern's letter \"{2}\" has no setting", "{1}：公式里的字母“{2}”没有设置"};
constexpr Wording kLetterTwice{"{1}: the letter \"{2}\" is set twice", "{1}：字母“{2}”设置了两次"};
constexpr Wording kSettingUnused{"{1}: the setting of \"{2}\" is used by no letter of the pattern", "{1}：“{2}”的设置在公式里没有用到"};
// {3} is the largest number of IDs allowed, so one text can serve fields with different limits;
// the example holds four.
constexpr Wording kIdList{"{1} \"{2}\": expected 1 to {3} IDs joined by -, such as 334-339-339-339",
                          "{1}“{2}”：应为用 - 连接的 1 到 {3} 个 ID，例如 334-339-339-339"};
// AssetPaths adds the ending itself, so "theme.ogg" would be looked up as "theme.ogg.ogg".
constexpr Wording kSong{"{1} \"{2}\": name the song without \".ogg\"; the file is the name with .ogg", "{1}“{2}”：歌曲名称不要带“.ogg”，歌曲文件是 歌曲名.ogg"};
// {2} stands three times to spell out the resulting files: "ruby_1" gives ruby_1_1.png and
// ruby_1_2.png, with {3} the ending that was typed.
constexpr Wording kWornSuffix{"{1} \"{2}\": the game adds _1 and _2 to this name itself, so the files would be {2}_1.png and {2}_2.png; is {3} one too many?",
                              "{1}“{2}”：游戏会自己在这个名字后面加 _1 和 _2，贴图文件就是 {2}_1.png 和 {2}_2.png；是不是多写了 {3}？"};
// Compares two fields: {3} and {4} are the label and value of the one that should not be smaller.
constexpr Wording kOrder{"{1} \"{2}\" is above {3} \"{4}\"", "{1}“{2}”比{3}“{4}”还大"};
constexpr Wording kNoToolMaterial{"{1} \"{2}\": no tool material line defines it", "{1}“{2}”：没有哪一行工具材料定义了它"};
constexpr Wording kNoArmorMaterial{"{1} \"{2}\": no armour material line defines it", "{1}“{2}”：没有哪一行装备材料定义了它"};
// Begins with a semicolon because it continues a finding already written; {1} is the suggestion.
constexpr Wording kDidYouMean{"; did you mean {1}?", "；是不是 {1}？"};
constexpr Wording kUnknownChest{"{1} \"{2}\": the game has no chest of this name", "{1}“{2}”：游戏里没有这个名字的箱子"};
constexpr Wording kTheChests{"; its chests: {1}", "；游戏的箱子有：{1}"};
constexpr Wording kNegativeId{"{1} \"{2}\": an ID is never negative; the game cannot use it",
                              "{1}“{2}”：ID 不能是负数；游戏用不了它"};
constexpr Wording kRateZero{"{1} \"{2}\": the item never appears in the chest", "{1}“{2}”：箱子里永远不会出现这个物品"};
// Speaks of the whole file, so it has no label, no value and no places to fill.
constexpr Wording kUtf16{"the file is UTF-16, which the game cannot read: save it as GBK or UTF-8",
                         "文件是 UTF-16 编码，游戏读不了：请另存为 GBK 或 UTF-8"};
// {1} is a file and {2} its encoding; {3} stands for the other files and {4} for theirs. The
// advice is to bring {1} over to {4}.
constexpr Wording kMixedEncodings{
    "files with Chinese text in two encodings, but the game reads every definition file in one, and garbles the other's from here: {1} in {2}, the other {3} in {4}; save {1} in {4}",
    "有中文的文件用了两种编码，但游戏用同一种编码读取所有定义文件，另一种编码的文字从这里开始会是乱码：{1} 是 {2}，另外 {3}是 {4}；请把 {1} 另存为 {4}"};
// Takes the same four arguments as kMixedEncodings but turns the advice round: saving {1} as GBK
// would lose characters, so the others move to {2} instead.
constexpr Wording kMixedEncodingsKeep{
    "files with Chinese text in two encodings, but the game reads every definition file in one, and garbles the other's from here: {1} in {2}, the other {3} in {4}; {1} holds characters GBK cannot, so save the other {3} in {2}",
    "有中文的文件用了两种编码，但游戏用同一种编码读取所有定义文件，另一种编码的文字从这里开始会是乱码：{1} 是 {2}，另外 {3}是 {4}；{1} 里有 GBK 放不下的字符，所以请把另外 {3}另存为 {2}"};
constexpr Wording kNoFurnace{"{1} \"{2}\": no furnace line defines it", "{1}“{2}”：没有哪一行自定义熔炉定义了它"};
constexpr Wording kNoTool{"{1} \"{2}\": no tool line defines a tool of this name", "{1}“{2}”：没有哪一行工具定义了这个名字的工具"};
constexpr Wording kDefinedTwice{"{1} \"{2}\" is defined a second time; first at {3}", "{1}“{2}”被第二次定义；第一次在 {3}"};
// {2} is also printed as the ID itself, so the value has to be a bare ID for the sentence to read
// well.
constexpr Wording kSlotTaken{"{1} \"{2}\": ID {2} is the game's {3}: the game stops at start-up, the slot is taken",
                             "{1}“{2}”：ID {2} 是游戏自己的 {3}：这个位置已被占用，游戏启动时会停下"};
constexpr Wording kSlotTakenIn17{"{1} \"{2}\": in the game 1.7.10 (not in 1.6.4), ID {2} is its own {3}: there the slot is taken",
                                 "{1}“{2}”：在游戏 1.7.10 里（1.6.4 里没有），ID {2} 是游戏自己的 {3}：那里这个位置已被占用"};
constexpr Wording kBeyondBlocks{"{1} \"{2}\": block IDs go up to 4095", "{1}“{2}”：方块 ID 最大是 4095"};
// The ID has its own place, {3}, so it can be singled out from a value that holds several, such as
// 334-339.
constexpr Wording kUnknownId{"{1} \"{2}\": neither the game nor these files have ID {3}; another mod may define it",
                             "{1}“{2}”：游戏和这些文件里都没有 ID {3}；也许是别的模组定义的"};
// The two languages put {3}, the file, and {4}, the place searched, in opposite order, which is
// why places are numbered.
constexpr Wording kAssetMissing{"{1} \"{2}\": the game looks for {3} in {4}, and it is not there",
                                "{1}“{2}”：游戏会在 {4} 里找 {3}，但那里没有"};
constexpr Wording kPackNotEnabled{"{1} \"{2}\": the game looks for {3}; it is in {4}, which options.txt does not enable",
                                  "{1}“{2}”：游戏要找 {3}；它在 {4} 里，但 options.txt 没有启用这个资源包"};
constexpr Wording kAssetClosest{"; {1} is there", "；那里有 {1}"};
// {3} is the path as looked up and {5} the one found in {4}. Capitals matter because names inside
// a zip or jar are matched exactly.
constexpr Wording kAssetCase{"{1} \"{2}\": the game looks for {3}, but {4} holds {5}, in other capitals",
                             "{1}“{2}”：游戏要找 {3}，但 {4} 里的是大小写不同的 {5}"};
// The mark's bytes come before the first keyword, so that keyword no longer matches.
constexpr Wording kMark{"the file starts with a byte-order mark, which the game reads as part of the first keyword: save it as UTF-8 without one",
                        "文件开头有字节顺序标记，游戏会把它当成第一个关键字的一部分：请另存为不带标记的 UTF-8"};
constexpr Wording kLineAlone{"line {1}", "第 {1} 行"};
// Lists are joined with a different mark in each language, so the separator is a wording as well.
constexpr Wording kWordSeparator{", ", "、"};
// clang-format on

}  // namespace checker_wordings
