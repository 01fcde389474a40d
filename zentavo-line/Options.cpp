/*
 * Finds options in one constant table and turns the same table into the usage text, the list of
 * modes and the man page's options. A row holds either a mode to run or a setter, which writes
 * into ToolOptions and returns nullptr, or returns the message for a value it refuses. Help is
 * wrapped while still in code page 936, where a character takes as many columns as bytes, and
 * becomes UTF-8 only after that. A new row therefore reaches lookup and help with no other change
 * here.
 */
#include "Options.h"

#include "Cp936.h"
#include "Messages.h"
#include "Modes.h"

namespace {

// A written encoding that an option names: the two a definition file is in.
std::optional<Encoding> LineEncodingNamed(std::string_view value) {
    // A name can be known to EncodingNamed and still be refused below: the UTF-16 forms give the
    // same empty result as a name nobody knows.
    const std::optional<Encoding> encoding = EncodingNamed(value);
    if (!encoding) return std::nullopt;
    switch (*encoding) {
        case Encoding::Utf8:
        case Encoding::Cp936: return encoding;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: return std::nullopt;
    }
    // A value that no case names is refused too.
    return std::nullopt;
}

// The path is copied, so the options do not depend on the argument's storage. Nothing is opened or
// tested here, and a second call replaces the first path.
const Wording* SetOutput(ToolOptions& options, std::string_view value) {
    options.outputPath = std::string(value);
    return nullptr;
}

// A refused value also clears what an earlier call had set, since the field is assigned before it
// is tested.
const Wording* SetEncoding(ToolOptions& options, std::string_view value) {
    options.writeAs = LineEncodingNamed(value);
    return options.writeAs ? nullptr : &words::UnknownEncoding;
}

const Wording* SetInputEncoding(ToolOptions& options, std::string_view value) {
    options.readAs = LineEncodingNamed(value);
    return options.readAs ? nullptr : &words::UnknownInputEncoding;
}

const Wording* SetLineEnds(ToolOptions& options, std::string_view value) {
    // Lines are written with LF or CR LF; a lone CR is only read.
    options.lineEnds = LineEndsNamed(value);
    // An empty optional is not equal to Cr, so an unknown name passes through this line unchanged.
    // Both cases leave the field empty, and the return below answers both with one message.
    if (options.lineEnds == LineEnds::Cr) options.lineEnds.reset();
    return options.lineEnds ? nullptr : &words::UnknownLineEnds;
}

// Takes the text as it is; whether the folder exists is not asked here.
const Wording* SetGameFolder(ToolOptions& options, std::string_view value) {
    options.gameFolder = std::string(value);
    return nullptr;
}

// The unnamed parameter is there to fit the type of OptionSpec::set. Help and version share one
// field, so whichever setter runs last decides.
const Wording* AskForHelp(ToolOptions& options, std::string_view) {
    options.request = Request::Help;
    return nullptr;
}

const Wording* AskForVersion(ToolOptions& options, std::string_view) {
    options.request = Request::Version;
    return nullptr;
}

// Fills the value name of rows that take nothing. NamesOf and ManPageOptions look at takes first,
// so these empty texts are never printed.
constexpr Wording kNoValue{"", ""};

// clang-format off
const std::vector<OptionSpec> kOptions = {
    {"--batch", "", Takes::Value, {"TABLE", "表格"},
     {"One line per row of a tab-separated table (- reads standard input), or a comma-separated one (a .csv file, or one whose first row holds commas and no tab): the kind, then its values. Empty rows and rows that start with # are skipped; empty cells after the last value are ignored; cells quoted as spreadsheets quote them (\"...\", \"\" for a quote) are unquoted. Rows may end in LF, CR LF or a lone CR. A value with a comma or a line end is refused: the game would read other values. If any row is bad, its row and cell are named and nothing is written; an empty table writes nothing either, and ends with status 2.",
      "把制表符分隔的表格每行生成一条代码（- 表示读标准输入），逗号分隔的表格（.csv 文件，或者第一行有逗号、没有制表符）也可以：第一列是项目，后面是参数。空行和以 # 开头的行会跳过；最后一个参数后面的空格子不算；表格软件加了引号的格子（\"...\"，\"\" 表示一个引号）会去掉引号。换行可以是 LF、CR LF 或单独的 CR。参数里有逗号或换行会报错：游戏会读出别的参数。只要有一行出错，会指出第几行第几格，什么也不写；表格里一行也没有时也什么都不写，退出状态为 2。"},
     OptionGroup::Making, RunBatch, nullptr},
    {"--list", "", Takes::Nothing, kNoValue,
     {"The 22 kinds: number, keyword, caption, value count and labels.",
      "列出 22 种项目：编号、关键字、按钮文字、参数个数、各参数名称。"},
     OptionGroup::Making, RunList, nullptr},
    {"--describe", "", Takes::Value, {"KIND", "项目"},
     {"The labels of a kind's values and its help text.",
      "显示某种项目的参数名称和帮助。"},
     OptionGroup::Making, RunDescribe, nullptr},
    {"--output", "-o", Takes::Value, {"FILE", "文件"},
     {"Write to FILE, which is replaced only when everything was written (through a symbolic link, its target). An existing FILE keeps its encoding, byte-order mark and line ends.",
      "写进这个文件；只有全部写好时才替换它（符号链接则替换它指向的文件）。已有的文件保持原来的编码、字节顺序标记和换行方式。"},
     OptionGroup::Making, nullptr, SetOutput},
    {"--encoding", "", Takes::Value, {"ENCODING", "编码"},
     {"What definition lines and tables are written in: gbk or utf-8. Messages and help are always in the terminal's encoding.",
      "定义代码和表格用什么编码写：gbk 或 utf-8。提示信息和帮助总是使用终端的编码。"},
     OptionGroup::Making, nullptr, SetEncoding},
    {"--line-ends", "", Takes::Value, {"ENDS", "换行"},
     {"The line ends of what is written: lf or crlf.",
      "写出的换行方式：lf 或 crlf。"},
     OptionGroup::Making, nullptr, SetLineEnds},
    {"--input-encoding", "", Takes::Value, {"ENCODING", "编码"},
     {"Read files as gbk or utf-8 instead of finding out.",
      "按 gbk 或 utf-8 读文件，不自动识别。"},
     OptionGroup::Making, nullptr, SetInputEncoding},
    {"--version", "-V", Takes::Nothing, kNoValue,
     {"The version of zentavo-line.",
      "显示 zentavo-line 的版本。"},
     OptionGroup::Making, nullptr, AskForVersion},
    {"--help", "-h", Takes::Nothing, kNoValue,
     {"This help.",
      "显示这个帮助。"},
     OptionGroup::Making, nullptr, AskForHelp},
    {"--check", "", Takes::Files, {"FILE...", "文件..."},
     {"Reads definition files back (a folder: the .qova files in it, in name order) and reports each finding on a line of its own, as FILE:LINE:COLUMN: error: ..., warning: ... or note: ..., each by what the game does with the line (see Findings below). Then each file's encoding and a summary. Exit status: 0 nothing found or notes alone, 1 errors or warnings, 2 an input that cannot be read.",
      "读取定义文件（文件夹表示里面所有的 .qova 文件，按名字顺序），每个问题一行，写成 文件:行:列: error: ...、warning: ... 或 note: ...，按游戏会怎样对待这一行来分（见下面的“问题”）。最后是每个文件的编码和汇总。退出状态：0 没有问题或只有提示，1 有错误或警告，2 无法读取。"},
     OptionGroup::Reading, RunCheck, nullptr},
    {"--explain", "", Takes::Files, {"FILE...", "文件..."},
     {"Every line's kind, and each value beside its label, with its findings under it.",
      "逐行说明项目，并把每个参数和它的名称放在一起，问题写在参数下面。"},
     OptionGroup::Reading, RunExplain, nullptr},
    {"--explain-line", "", Takes::Value, {"LINE", "代码"},
     {"The same for one line given as an argument.",
      "说明作为参数给出的一行代码。"},
     OptionGroup::Reading, RunExplainLine, nullptr},
    {"--game", "", Takes::Value, {"FOLDER", "文件夹"},
     {"The player's .minecraft folder, for --check to look up the textures and songs that lines name in the mod's zip (mods/QOVA*.zip or .jar), the resource packs and assets/records. The game's own IDs are known without it. Without it, a checked file or folder in FOLDER/qova finds it, when FOLDER/mods is there.",
      "玩家的 .minecraft 文件夹：--check 会在模组的 zip（mods/QOVA*.zip 或 .jar）、资源包和 assets/records 里查找每行用到的贴图和歌曲。游戏自己的 ID 不需要它也知道。不给时，如果检查的文件或文件夹在某个文件夹的 qova 子文件夹里，并且旁边有 mods 文件夹，就用那个文件夹。"},
     OptionGroup::Reading, nullptr, SetGameFolder},
    {"--to-table", "", Takes::Files, {"FILE...", "文件..."},
     {"The lines as tab-separated rows (the keyword, then the values), in UTF-8 with a byte-order mark, which spreadsheets open as it is (or --encoding gbk); lines with findings are reported.",
      "把每行代码变成制表符分隔的一行（关键字，然后是参数），用带字节顺序标记的 UTF-8，表格软件可以直接打开（或 --encoding gbk）；有问题的行会报告出来。"},
     OptionGroup::Reading, RunToTable, nullptr},
    {"--lsp", "", Takes::Nothing, kNoValue,
     {"A language server (the Language Server Protocol, on standard input and output) for editors: the .qova files of the folder the editor opens are checked as --check checks them, as you type; hover explains a value, completion offers what a field takes, and names and IDs lead to their definitions and uses. The game folder is found above .minecraft/qova, or given as the setting zentavo.gameFolder.",
      "给编辑器用的语言服务器（Language Server Protocol，经标准输入和输出）：编辑器打开的文件夹里的 .qova 文件像 --check 一样检查，边打字边更新；鼠标停在参数上会解释它，补全会列出这个参数可以填的值，名字和 ID 可以跳到定义和用到它的地方。游戏文件夹在 .minecraft/qova 上面自动找到，或者用设置 zentavo.gameFolder 给出。"},
     OptionGroup::Reading, RunLanguageServer, nullptr},
};

// Where a line of Chinese may not break: before closing punctuation, after opening.
constexpr std::string_view kNoBreakBefore[] = {"，", "。", "；", "：", "、", "）", "”", "！", "？"};
// Entries here and in the list above are compared with the bytes of one whole character, so each
// must be a single character in the same code page as the help.
constexpr std::string_view kNoBreakAfter[] = {"（", "“"};
// clang-format on

constexpr std::size_t kHelpColumn = 19, kLineWidth = 79;
// FindingsText pads the indented severity name to this width with resize, which would cut a longer
// one. A seven-letter name takes 9 of the 11 columns with its indent and leaves two blanks.
constexpr std::size_t kRuleColumn = 11;  // where a severity's meaning and rules start

bool IsOneOf(std::string_view character, const std::string_view* list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (character == list[i]) return true;
    return false;
}

// Code page 936 text cut into lines of at most width columns (a double-byte
// character takes two), at spaces and beside Chinese characters.
std::vector<std::string_view> Wrapped(std::string_view text, std::size_t width) {
    // The lines are views into text, which must outlive them. Empty text gives no lines. The width
    // must be at least 2, or a double-byte character would never fit and the loop would not
    // advance.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // lastBreak is where this line may end and resume is where the next would begin. They
        // differ by one at a space, which belongs to neither line.
        std::size_t at = start, lastBreak = std::string_view::npos, resume = 0;
        while (at < text.size() && at - start < width) {
            const std::size_t length = Cp936CharacterLength(text, at);
            const std::size_t next = at + length;
            // A double-byte character is not split over the edge: with a width of 60 and 59
            // columns taken it would reach 61, so the line stops at 59.
            if (at - start + length > width) break;
            if (next < text.size()) {
                const std::size_t nextLength = Cp936CharacterLength(text, next);
                const std::string_view here = text.substr(at, length), after = text.substr(next, nextLength);
                // The break is looked for after the current character, so a word may fill the line
                // exactly: with a width of 60, a space at offset 60 still counts as a break,
                // though it has no column of its own.
                if (text[next] == ' ') {
                    lastBreak = next;
                    resume = next + 1;
                } else if ((length == 2 || nextLength == 2) && text[at] != ' ' &&
                           !IsOneOf(after, kNoBreakBefore, std::size(kNoBreakBefore)) &&
                           !IsOneOf(here, kNoBreakAfter, std::size(kNoBreakAfter))) {
                    // Nothing is dropped here, so the next line starts with the following
                    // character. A space as the current character is left out of this case because
                    // its break was recorded one step earlier, in front of it; breaking here would
                    // leave the space at the line's end.
                    lastBreak = next;
                    resume = next;
                }
            }
            at = next;
        }
        // Either the rest of the text fits, or the line has no place to break and is cut at the
        // last character that fits. A word of 70 letters at a width of 60 gives lines of 60 and
        // 10.
        if (at >= text.size() || lastBreak == std::string_view::npos) {
            lines.push_back(text.substr(start, at - start));
            start = at;
            while (start < text.size() && text[start] == ' ') ++start;
            continue;
        }
        lines.push_back(text.substr(start, lastBreak - start));
        // A recorded break lies past at least one character, so the start moves forward on each
        // turn.
        start = resume;
    }
    return lines;
}

// Gives "-o, --output FILE" or, without a short name, "--batch TABLE". The value name stays in
// code page 936, so the caller can use the size as a count of columns.
std::string NamesOf(const OptionSpec& option, bool chinese) {
    std::string names;
    if (!option.shortName.empty()) names.append(option.shortName).append(", ");
    names.append(option.longName);
    if (option.takes != Takes::Nothing) names.append(" ").append(option.valueName.In(chinese));
    return names;
}

std::string OptionLines(OptionGroup group, bool chinese) {
    std::string cp936;
    for (const OptionSpec& option : kOptions) {
        if (option.group != group) continue;
        std::string names = "  " + NamesOf(option, chinese);
        // At least two blanks must separate the names from the help. "  --batch TABLE" has 15
        // columns and is padded to 19; "  -o, --output FILE" already has 19, so its help starts on
        // the next line, indented to the same column.
        if (names.size() + 2 > kHelpColumn) names += "\n" + std::string(kHelpColumn, ' ');
        else names.resize(kHelpColumn, ' ');
        cp936 += names;
        bool first = true;
        for (const std::string_view line : Wrapped(option.help.In(chinese), kLineWidth - kHelpColumn)) {
            // The first line needs no indent, as the names or the line end after them have already
            // brought it to the help column.
            if (!first) cp936.append(kHelpColumn, ' ');
            cp936.append(line).append("\n");
            first = false;
        }
    }
    // Converted last: in UTF-8 these Chinese characters take three bytes but two columns, so the
    // padding and wrapping above would come out wrong.
    return Cp936ToUtf8(cp936);
}

// Text for roff: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        // Roff prints \e as a backslash, and \- as a minus sign where a bare hyphen could be
        // typeset as another character, which would spoil option names copied from the page.
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // \& has no width and only keeps the dot or apostrophe from being first. Just the start of the
    // text is checked, so callers must pass text without line ends.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// The table is filled during static initialization, so initializers in other source files cannot
// count on finding it ready.
const std::vector<OptionSpec>& AllOptions() { return kOptions; }

// Names are compared whole and by case, so --name=VALUE has to be cut at its equals sign before it
// comes here. Without the test for an empty short name, an empty argument would match --batch, the
// first row that has none.
const OptionSpec* OptionNamed(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (name == option.longName || (!option.shortName.empty() && name == option.shortName)) return &option;
    return nullptr;
}

std::string ModeList(bool chinese) {
    std::vector<std::string_view> modes;
    for (const OptionSpec& option : kOptions)
        if (option.run) modes.push_back(option.longName);
    std::string list;
    // Stops before the last mode, which the Or pattern adds after its own word. With this table
    // the list runs from --batch to --to-table, and --lsp is left for the end.
    for (std::size_t i = 0; i + 1 < modes.size(); ++i) {
        if (i) list += FillPattern(words::ListSeparator.In(chinese), {});
        list += modes[i];
    }
    // back() needs at least one mode in the table.
    return FillPattern(words::Or.In(chinese), {list, std::string(modes.back())});
}

std::string FindingsText(bool chinese) {
    std::string cp936;
    for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
        std::string name = std::string("  ") + SeverityName(severity);
        name.resize(kRuleColumn, ' ');
        // The meaning is not wrapped, so a wording longer than the 68 columns left here would run
        // past the line width.
        cp936 += name + std::string(SeverityMeaning(severity).In(chinese)) + "\n";
        // The names of its rules, wrapped under the meaning.
        std::string rules;
        for (const RuleSpec& rule : AllRules())
            if (rule.severity == severity) rules += (rules.empty() ? "" : ", ") + std::string(rule.name);
        // A severity without rules gives no lines here, and its meaning then stands alone.
        for (const std::string_view line : Wrapped(rules, kLineWidth - kRuleColumn))
            cp936.append(kRuleColumn, ' ').append(line).append("\n");
    }
    return Cp936ToUtf8(cp936);
}

std::string UsageText(bool chinese) {
    // For wordings without values to fill in. The option and severity lists are added as they are,
    // being UTF-8 already.
    const auto say = [&](const Wording& wording) { return FillPattern(wording.In(chinese), {}); };
    // Both lists end their last line themselves, so the "\n" after them makes an empty line.
    // Nothing is put between UsageReading or UsageFindings and the list that follows, so a line
    // end there has to come from the wording.
    return say(words::UsageSynopsis) + "\n" + say(words::UsageIntro) + "\n" + OptionLines(OptionGroup::Making, chinese) +
           "\n" + say(words::UsageEncodings) + "\n" + say(words::UsageReading) +
           OptionLines(OptionGroup::Reading, chinese) + "\n" + say(words::UsageFindings) + FindingsText(chinese) + "\n" +
           say(words::UsageEnd);
}

// Goes through the table in its own order, without regard to the groups that the usage text
// separates.
std::string ManPageOptions(bool chinese) {
    std::string roff;
    for (const OptionSpec& option : kOptions) {
        // .TP takes the next line as the tag and what follows as its indented text, so names and
        // value must stay on one line.
        roff += ".TP\n";
        if (!option.shortName.empty()) roff += "\\fB" + Roff(option.shortName) + "\\fR, ";
        // Each piece is escaped by itself, because Roff would also escape the backslashes of the
        // font changes around it.
        roff += "\\fB" + Roff(option.longName) + "\\fR";
        if (option.takes != Takes::Nothing) roff += " \\fI" + Roff(Cp936ToUtf8(option.valueName.In(chinese))) + "\\fR";
        // Converted before escaping: the second byte of a code page 936 character can equal a
        // backslash, and Roff, working byte by byte, would break the character. In UTF-8 no byte
        // of a longer character can be mistaken for one.
        roff += "\n" + Roff(Cp936ToUtf8(option.help.In(chinese))) + "\n";
    }
    return roff;
}
