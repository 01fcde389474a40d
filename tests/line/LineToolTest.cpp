// zentavo-line as a whole, but for its streams: arguments and files in,
// the bytes of standard output and standard error and the status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LineTool.h"
#include "MemoryFileSystem.h"
#include "support/TestZip.h"
#include "DefinitionLine.h"
#include "Cp936.h"
#include "FindingRules.h"
#include "Messages.h"
#include "Options.h"
#include "DefinitionChecker.h"
#include "TextPositions.h"

namespace {

// Plain literals are code page 936 bytes in this build; u8 literals stay UTF-8.
const std::string kDiamondUtf8 = u8"钻石";
// What --check says first when it finds no game folder.
const std::string kNoGameFolder =
    "note: no game folder: textures and songs are not looked up (give --game with the .minecraft folder, or check the "
    "files in .minecraft/qova)\n";
// The same two characters as kDiamondUtf8 in the other encoding: the four bytes D7 EA CA AF that
// the case Utf8TerminalWritesGbk spells out. Arguments reach the program as raw bytes, so a test
// that passes this constant has to run on the GBK terminal, and one that passes kDiamondUtf8 on
// the UTF-8 one.
const std::string kDiamondGbk = "钻石";

// The files a run can see, and what its output made of them.
struct Files : MemoryFileSystem {
    // Folders listed out of name order, as a disk lists them: every rule of order is the program's own.
    Files() { shuffleSeed = 11; }
    // Standard output fails after this many bytes (none: never).
    std::optional<std::size_t> outputRoom;

    // A terminal in GBK (else UTF-8), messages in Chinese, the defaults of Windows.
    LineToolEdges Edges(Encoding terminal = Encoding::Utf8, bool chinese = false, bool windows = false);
};

// An output that keeps its bytes in memory: standard output, or a file that
// lands in Files only when finished.
class MemoryOutput : public LineOutput {
public:
    // A null path stands for standard output and leaves m_path empty. The path itself is copied,
    // so the caller's string may go away, but the Files object and the output string are held by
    // reference and have to outlive this output.
    MemoryOutput(Files& files, const std::string* path, std::string& standardOutput)
        : m_files(files), m_path(path ? std::optional<std::string>(*path) : std::nullopt), m_out(standardOutput) {}
    // Bytes for standard output are visible at once, as on a real stream, while bytes for a file
    // wait in m_pending until Finish. The room limit concerns standard output alone; a write to a
    // file succeeds here whatever outputRoom says.
    bool Write(std::string_view bytes) override {
        std::string& sink = m_path ? m_pending : m_out;
        // A write that fills the room exactly still succeeds; one byte more makes it fail.
        if (!m_path && m_files.outputRoom && sink.size() + bytes.size() > *m_files.outputRoom) {
            // A failing write still delivers what fits, as a full disk does. With a room of 5 and
            // the 9 bytes of "fuel,1,2\n", the output keeps "fuel," and the write reports failure.
            // The subtraction cannot wrap as long as the output started empty, because earlier
            // writes that passed the test left the size at or below the room.
            sink.append(bytes.substr(0, *m_files.outputRoom - sink.size()));
            return false;
        }
        sink.append(bytes);
        return true;
    }
    // The whole content replaces the file's entry in one step, so a run that never gets here
    // leaves an older file of that name as it was. OutputFileIsReplacedOnlyByAWholeGoodBatch
    // depends on this to tell a finished output from a started one. Standard output has nothing
    // left to do.
    bool Finish() override {
        if (m_path) m_files.byPath[*m_path] = m_pending;
        return true;
    }
    // Drops what was collected for a file. Bytes already given to standard output stay there, for
    // they cannot be called back.
    void Abandon() override { m_pending.clear(); }
    // The text AFailedWriteIsAnErrorInEveryMode expects behind "cannot write standard output: ",
    // which shows that the program passes the reason on instead of making up its own.
    std::string Reason() const override { return "No space left on device"; }

private:
    Files& m_files;
    // Empty means standard output; Write and Finish both decide by it.
    std::optional<std::string> m_path;
    std::string& m_out;
    std::string m_pending;
};

// What one run left behind. The standard output is gathered through MemoryOutput, while standard
// error comes back as a string in the tool's result, so the order in which the two were written
// relative to each other is not recorded.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The one string that each MemoryOutput without a path appends to. RunWith empties it before a run
// and copies it after, so runs must not overlap. A test that calls RunLineTool directly leaves its
// bytes here until the next RunWith clears them.
std::string g_standardOutput;

// Ties the tool to this Files object for reading and writing alike: a file that one run writes can
// be read by the next run made with edges of the same object. The edges keep the bare this
// pointer, so they must not be used after the Files object is gone. The console facts are left at
// their defaults, and the test about the console sets them itself.
LineToolEdges Files::Edges(Encoding terminal, bool chinese, bool windows) {
    LineToolEdges edges;
    edges.terminal = terminal;
    edges.chinese = chinese;
    // The form given to an output file that does not exist yet. As
    // NewFilesAreWhatTheGameReadsOnEachSystem shows, that is GBK with CR LF for Windows and UTF-8
    // with LF otherwise; a file that is already there keeps its own form.
    edges.newFile = windows ? kWindowsNewFile : kUnixNewFile;
    edges.files = this;
    // A null result with a filled reason tells the tool that the output could not be opened. The
    // OutputBytes argument has no name because a string takes any bytes unchanged, so there is
    // nothing to set up for it.
    edges.openOutput = [this](const std::string* path, OutputBytes, std::string& reason) -> std::unique_ptr<LineOutput> {
        // The memory file system would accept any path, so the prefix "missing/" plays the part of
        // a folder that is not there. The rfind call with position 0 compares the start of the
        // path only. A path of null, standard output, has to be ruled out first.
        if (path && path->rfind("missing/", 0) == 0) {
            reason = "No such file or directory";
            return nullptr;
        }
        return std::make_unique<MemoryOutput>(*this, path, g_standardOutput);
    };
    return edges;
}

// The common way into the tool: args are what follows the program's name, and the edges say which
// files and terminal the run sees. Use it with files.Edges() when a test looks at a written file
// afterwards, since the edges then write into the test's own object.
Outcome RunWith(const std::vector<std::string>& args, const LineToolEdges& edges) {
    // Without this, the bytes of an earlier run would stand in front of this run's output and the
    // exact comparisons would fail.
    g_standardOutput.clear();
    const LineToolResult result = RunLineTool(args, edges);
    return {result.status, g_standardOutput, result.err};
}

// The files come by value, so the run works on a copy and whatever it writes is lost on return.
// That keeps runs independent of each other. The copy lives until RunWith has returned, which the
// pointer inside the edges needs. The room limit is copied along with the files.
Outcome LineTool(const std::vector<std::string>& args, Files files = {}) { return RunWith(args, files.Edges()); }
// The same on a terminal that speaks GBK.
Outcome LineToolInGbk(const std::vector<std::string>& args, Files files = {}) { return RunWith(args, files.Edges(Encoding::Cp936)); }

// One command line and the exact bytes it prints. The name becomes the end of the test's name, so
// it has to be unique within the suite and made of letters and digits. The flag has a default, so
// that a row needs to mention the terminal only when it is the GBK one.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    bool gbkTerminal = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
// Without it the failure would show a dump of the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PrintsTheLine : public ::testing::TestWithParam<LineCase> {};

// The whole output is compared, not a part, because line ends and encoding are what these cases
// differ in. An empty standard error is asked for as well: a good line comes without a remark.
TEST_P(PrintsTheLine, ByteForByte) {
    const Outcome result = GetParam().gbkTerminal ? LineToolInGbk(GetParam().args) : LineTool(GetParam().args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintsTheLine,
    ::testing::Values(
        LineCase{"BlockByKeyword",
                 {"block", "Ruby Block", "600", "rock", "3.0", "5.0", "0.5", "ruby_block"},
                 "block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,\n"},
        LineCase{"CustomCraftingByTwoWordKeyword",
                 {"custom crafting", "' ws'-'w s'-' ws'", "w=280 s=287", "500", "1"},
                 "custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1\n"},
        LineCase{"KeywordInAnyCase", {"Tool Material", "RUBY", "2", "500", "7.0", "3", "10"},
                 "tool material,RUBY,2,500,7.0,3,10\n"},
        LineCase{"RenameInUtf8", {"ino", "264", kDiamondUtf8}, "ino,264," + kDiamondUtf8 + "\n"},
        LineCase{"Utf8TerminalWritesGbk", {"--encoding", "gbk", "ino", "264", kDiamondUtf8},
                 "\x69\x6E\x6F\x2C\x32\x36\x34\x2C\xD7\xEA\xCA\xAF\n"},
        LineCase{"GbkTerminalWritesUtf8", {"--encoding=utf-8", "ino", "264", kDiamondGbk}, "ino,264," + kDiamondUtf8 + "\n", true},
        LineCase{"GbkTerminalWritesGbk", {"--encoding", "gbk", "ino", "264", kDiamondGbk}, "ino,264," + kDiamondGbk + "\n", true},
        LineCase{"CrLfWhenAsked", {"--line-ends=crlf", "fuel", "1", "2"}, "fuel,1,2\r\n"},
        LineCase{"KindByNumber", {"11", "263", "1600"}, "fuel,263,1600\n"},
        LineCase{"KindByCaptionInUtf8", {u8"普通燃料", "263", "1600"}, "fuel,263,1600\n"},
        LineCase{"KindByCaptionInGbk", {"普通燃料", "263", "1600"}, "fuel,263,1600\n", true},
        LineCase{"FewerValuesLeaveEmptyFields", {"item"}, "item,,,\n"},
        LineCase{"ValuesStayAsTyped", {"fuel", " 280", "1,600 "}, "fuel, 280,1,600 \n"},
        LineCase{"NegativeNumbersAreValues", {"worldgen", "14", "-1", "", "", "", "-1"}, "worldgen,14,-1,,,,-1\n"},
        LineCase{"AfterDoubleDashOptionsAreValues", {"--", "worldgen", "14", "--list", "-o"}, "worldgen,14,--list,-o,,,\n"},
        LineCase{"EmojiStaysInUtf8", {"ino", "264", u8"😀"}, u8"ino,264,😀\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that has to be refused. Only a piece of the message is compared, so the wording
// around it may change without touching the row.
struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // part of standard error
    bool gbkTerminal = false;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class RefusesWithStatusTwo : public ::testing::TestWithParam<ErrorCase> {};

// Standard output must stay empty, so that a script that appends it to a definition file gets no
// broken line. Status 2 means that the run could not be carried out as asked; the reading modes
// use 1 for a file that was read and has warnings or errors.
TEST_P(RefusesWithStatusTwo, AndPrintsNoLine) {
    const Outcome result = GetParam().gbkTerminal ? LineToolInGbk(GetParam().args) : LineTool(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusesWithStatusTwo,
    ::testing::Values(
        ErrorCase{"NoArguments", {}, "no kind given"},
        ErrorCase{"UnknownKindWithTheClosest", {"blocks", "x"}, "unknown kind \"blocks\": give a keyword"},
        ErrorCase{"ClosestKeywords", {"fule", "x"}, "did you mean fuel"},
        ErrorCase{"KindZero", {"0"}, "unknown kind \"0\""},
        ErrorCase{"KindTwentyThree", {"23"}, "unknown kind \"23\""},
        ErrorCase{"TooManyValues", {"fuel", "1", "2", "3"},
                  u8"kind 11 (fuel, 普通燃料) takes 2 values, but 3 were given"},
        ErrorCase{"OptionAfterTheKind", {"item", "a", "b", "c", "-o", "x.qova"},
                  "argument 5 is the option -o: options come before the kind"},
        ErrorCase{"CharacterWithoutGbkForm", {"--encoding", "gbk", "ino", "264", u8"a😀"},
                  u8"the character \"😀\" (U+1F600) has no form in code page 936 (GBK)"},
        ErrorCase{"NotUtf8", {"ino", "264", "\xFF"}, "argument 3: byte 0xFF is not UTF-8 text"},
        ErrorCase{"NotGbk", {"ino", "\x81"}, "argument 2: byte 0x81 is not GBK text", true},
        ErrorCase{"UnknownEncoding", {"--encoding", "latin1", "item"}, "unknown encoding \"latin1\""},
        ErrorCase{"UnknownLineEnds", {"--line-ends=cr", "item"}, "unknown line ends \"cr\""},
        ErrorCase{"UnknownOption", {"--verbose", "item"}, "unknown option --verbose"},
        ErrorCase{"OptionWithoutValue", {"--describe"}, "--describe needs a value"},
        ErrorCase{"TwoModes", {"--list", "item"}, "not --list and item"},
        ErrorCase{"ModeTwice", {"--batch", "a.tsv", "--batch", "b.tsv"}, "--batch is given twice"},
        ErrorCase{"MissingFile", {"--batch", "absent.tsv"}, "\"absent.tsv\" does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder or files dropped onto the program arrive as its arguments, and nothing else.
TEST(ZentavoLine, PathsAloneAreCheckedAsCheckChecksThem) {
    Files files;
    files.folders = {"mod", "item"};
    files.byPath["mod/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\nitem,i,600,t\n";
    files.byPath["mod/b.qova"] = "item,j,600,t\nfule,1\n";
    for (const std::vector<std::string>& paths : {std::vector<std::string>{"mod"}, std::vector<std::string>{"mod/b.qova"},
                                                   std::vector<std::string>{"mod/a.qova", "mod/b.qova"}}) {
        std::vector<std::string> check = {"--check"};
        check.insert(check.end(), paths.begin(), paths.end());
        // The same paths run twice, once bare and once behind --check, and the two outputs are
        // compared with each other. The test therefore needs no copy of the report's text and
        // holds when its wording changes.
        const Outcome dropped = LineTool(paths, files), checked = LineTool(check, files);
        EXPECT_EQ(dropped.status, 1) << paths[0];
        EXPECT_EQ(dropped.out, checked.out) << paths[0];
        EXPECT_NE(dropped.out.find("mod/b.qova:2:1: error"), std::string::npos) << dropped.out;
    }
    // A kind that happens to be a folder's name is still a kind: its values are no paths.
    const Outcome line = LineTool({"item", "Ruby", "600", "ruby"}, files);
    // The folder "item" is in the file system, and the word still counts as a kind. Were the
    // folder tried first, this line would be checked as a list of paths and nothing would be
    // printed as a definition.
    EXPECT_EQ(line.status, 0) << line.err;
    EXPECT_EQ(line.out, "item,Ruby,600,ruby\n");
    // A path that is not there, or an option among them: the command line as before.
    EXPECT_NE(LineTool({"mod", "missing.qova"}, files).err.find("unknown kind"), std::string::npos);
    // One option among the paths is enough to end the treatment as dropped files. "mod" is then
    // read as a kind, and the run ends with the usage status.
    EXPECT_EQ(LineTool({"mod", "--list"}, files).status, 2);
}

// The program's own console (a drop or a double-click in Explorer) closes with it: it waits for a key
// there, and only there.
TEST(ZentavoLine, WaitsForAKeyOnlyInAConsoleOfItsOwn) {
    // The four facts in each row stand in the order that ConsoleFacts declares: the program's own
    // console, output going to it, a key that can be read, and a run under CI.
    struct Case {
        ConsoleFacts console;
        bool waits;
    };
    // The first row has the right answer to all four questions, and each later row changes one of
    // them. A failure therefore points to the one fact that the program does not look at.
    const Case cases[] = {
        {{true, true, true, false}, true},    // started from Explorer
        {{false, true, true, false}, false},  // from a terminal, whose console lives on
        {{true, false, true, false}, false},  // output into a file or a pipe
        {{true, true, false, false}, false},  // no key can be read
        {{true, true, true, true}, false},    // CI
    };
    Files files;
    files.folders = {"mod"};
    files.byPath["mod/a.qova"] = "fuel,263,1600\n";
    for (const Case& c : cases) {
        LineToolEdges edges = files.Edges(Encoding::Utf8, true);
        edges.console = c.console;
        // RunLineTool is called directly because the prompt is part of its result and Outcome has
        // no place for it. The bytes printed meanwhile land in g_standardOutput and are not looked
        // at.
        const LineToolResult dropped = RunLineTool({"mod"}, edges);
        // The prompt is returned as text and not printed by the tool, so the test never has to
        // press a key. An empty prompt means that the program ends at once.
        EXPECT_EQ(dropped.prompt, c.waits ? u8"按任意键关闭…" : "") << c.console.ownConsole << c.console.outputIsConsole;
        EXPECT_EQ(dropped.status, 0);
        // A double-click, with no argument: what the program is for, in that console.
        const LineToolResult clicked = RunLineTool({}, edges);
        EXPECT_EQ(clicked.prompt.empty(), !c.waits);
        // The status hangs on the own console alone, the prompt on all four facts. In the third
        // row the output goes to a file: there is no prompt, yet the status is 0, because the
        // console still belongs to the program. In the second row the console is the terminal's,
        // and an empty command line is the usual error with status 2.
        EXPECT_EQ(clicked.status, c.console.ownConsole ? 0 : 2);
    }
    LineToolEdges english = files.Edges();
    // The same facts as the first row above, now with an English reader, to check the text that
    // explains the program and the English prompt.
    english.console = {true, true, true, false};
    EXPECT_EQ(RunWith({}, english).out.rfind("zentavo-line checks QOVA definition files", 0), 0u);
    EXPECT_EQ(RunLineTool({}, english).prompt, u8"Press any key to close…");
}

TEST(ZentavoLine, ListAndDescribeSpeakTheTerminalsEncoding) {
    const Outcome utf8 = LineTool({"--encoding", "gbk", "--list"});  // --encoding is for lines only
    EXPECT_EQ(utf8.status, 0);
    // One line for each kind, numbered 1 to 22. The cases KindZero and KindTwentyThree hold the
    // numbers just outside that range.
    EXPECT_EQ(std::count(utf8.out.begin(), utf8.out.end(), '\n'), 22);
    // In English, each kind's and label's English beside the Chinese that the window shows.
    EXPECT_EQ(utf8.out.substr(0, utf8.out.find('\n') + 1),
              u8"1\tblock\t方块 (Block)\t9\t方块名字 (Block name)\t方块ID (Block ID)\t方块材质 (Block material)\t"
              u8"硬度 X.X (Hardness X.X)\t爆炸抗性 X.X (Explosion resistance X.X)\t光强 X.X（0到1之间） (Light X.X (0 to 1))\t"
              u8"材质文件名 (Texture file name)\t破坏掉落数量（可选） (Drop count (optional))\t掉落的id（可选） (ID dropped (optional))\n");
    // The plain literal is in code page 936, so the comparison also proves that the list was
    // converted for this terminal. The line end in front ties the match to the start of a row, so
    // that a 20 elsewhere in the list cannot satisfy it.
    EXPECT_NE(LineToolInGbk({"--list"}).out.find("\n20\tino\t物品名字重定义 (Item rename)\t2\t物品ID (Item ID)\t新的名字 (New name)\n"),
              std::string::npos);
    Files files;
    // For a Chinese reader the brackets with the English are gone, while the tab-separated columns
    // stay the same: number, keyword, caption, count of values, then the labels.
    EXPECT_NE(RunWith({"--list"}, files.Edges(Encoding::Utf8, true)).out.find(u8"\n20\tino\t物品名字重定义\t2\t物品ID\t新的名字\n"),
              std::string::npos);

    // A keyword of two words is given as one argument. The whole text is compared, so a change of
    // label or help text in the table of kinds has to be made here too. An English reader gets the
    // help in both languages.
    EXPECT_EQ(LineTool({"--describe", "shapeless crafting"}).out,
              u8"kind 14: shapeless crafting (模糊新合成公式 (Shapeless crafting recipe)), 3 values\n"
              u8"  1. 公式列表(直接用物品ID来写) (Ingredients (item IDs))\n  2. 产品ID (Product ID)\n  3. 产品数量 (Product count)\n"
              u8"帮助：\n  公式列表用-连接,范例 书\n    334-339-339-339\n"
              u8"Help:\n  Join the ingredients with -, as for a book:\n    334-339-339-339\n");
    // The counterpart for a Chinese reader on a GBK terminal: captions and help come in Chinese
    // alone, and the plain literal checks the bytes of the conversion. The kind is given by its
    // number, which is taken as well as the keyword.
    EXPECT_EQ(RunWith({"--describe", "16"}, files.Edges(Encoding::Cp936, true)).out,
              "项目 16：bno（方块名字重定义），2 个参数\n  1. 方块ID\n  2. 新的名字\n帮助：\n  修改在游戏中已存在的方块名字\n");
}

TEST(ZentavoLine, HelpAndVersionInEveryForm) {
    for (const char* option : {"--help", "-h"}) {
        const Outcome result = LineTool({option});
        EXPECT_EQ(result.status, 0);
        // A comparison of the start only: the search from position 0 backwards can succeed at 0 or
        // not at all. The rest of the help is checked against the option table in
        // HelpAndManPagesHoldEveryOptionOfTheTable.
        EXPECT_EQ(result.out.rfind("Usage:", 0), 0u);
        EXPECT_NE(result.out.find(u8"方块"), std::string::npos);
    }
    // ZENTAVO_VERSION is a string literal from the build and is joined with its neighbours at
    // compile time, so a new release needs no change here.
    for (const char* option : {"--version", "-V"}) EXPECT_EQ(LineTool({option}).out, "zentavo-line " ZENTAVO_VERSION "\n");
    EXPECT_EQ(LineToolInGbk({"--help"}).out.find(u8"方块"), std::string::npos);  // GBK bytes on a GBK terminal
}

// UTF-16 as a spreadsheet's "Unicode text" export writes it, with or without its mark.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark = true) {
    // The mark is U+FEFF in the byte order of the text, FE FF or FF FE. Leaving it out gives files
    // in which the encoding has to be found from the bytes themselves.
    std::string bytes = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Goes by code units and not by characters, so a half of a surrogate pair is written as it
    // stands. The case Utf16LoneSurrogate needs that to build its broken text.
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The letter i, 0x0069, becomes 00 69 in big-endian and 69 00 in little-endian order. The
        // braces pick the string constructor that takes a list of characters, so the zero bytes
        // are kept; a C string would end at the first of them.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A table and what --batch makes of it. The file is a std::string because some tables hold zero
// bytes, which a plain character pointer could not carry past the first.
struct BatchInputCase {
    const char* name;
    std::vector<std::string> options;
    std::string file;
    int status;
    std::string out;
    std::string message;  // part of standard error; empty: nothing said
};

void PrintTo(const BatchInputCase& c, std::ostream* os) { *os << c.name; }

class BatchInput : public ::testing::TestWithParam<BatchInputCase> {};

TEST_P(BatchInput, IsReadAsSpreadsheetsWriteIt) {
    Files files;
    files.byPath["in.tsv"] = GetParam().file;
    std::vector<std::string> args = GetParam().options;
    // The case's options go in front of --batch. The table's name ends in .tsv, so a
    // comma-separated case has to be recognised by its content; the .csv ending is tried in
    // CommaSeparatedTablesGiveTheBytesOfTabSeparatedOnes.
    args.insert(args.end(), {"--batch", "in.tsv"});
    const Outcome result = LineTool(args, files);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
    // An empty message is a demand and not a gap in the row: a table that converts well must leave
    // standard error empty. Searching for an empty string would succeed in any text and prove
    // nothing.
    if (GetParam().message.empty()) EXPECT_EQ(result.err, "");
    else EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// The common result of many rows below. Tables in UTF-8, GBK and UTF-16, with tabs or commas and
// with different line ends, all have to arrive at these same bytes, in UTF-8 with LF because the
// edges stand for a Unix system and no option says otherwise.
const std::string kTwoLinesUtf8 = u8"ino,264,钻石\nfuel,263,1600\n";

INSTANTIATE_TEST_SUITE_P(
    Forms, BatchInput,
    ::testing::Values(
        BatchInputCase{"Utf8", {}, u8"# kind\tvalues\nino\t264\t钻石\n\nfuel\t263\t1600\t\t\t\n", 0, kTwoLinesUtf8, ""},
        BatchInputCase{"Utf8WithMark", {}, u8"\xEF\xBB\xBFino\t264\t钻石\nfuel\t263\t1600", 0, kTwoLinesUtf8, ""},
        BatchInputCase{"GbkFoundWithoutAnOption", {}, "ino\t264\t钻石\nfuel\t263\t1600\n", 0, kTwoLinesUtf8, ""},
        BatchInputCase{"GbkWritten", {"--encoding", "gbk"}, u8"ino\t264\t钻石\n", 0, "ino,264,钻石\n", ""},
        BatchInputCase{"AsciiNeedsNoOption", {"--encoding", "gbk"}, "fuel\t263\t1600\n", 0, "fuel,263,1600\n", ""},
        BatchInputCase{"Utf16LittleEndianWithMark", {}, Utf16(u"ino\t264\t钻石\r\nfuel\t263\t1600\r\n", false), 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"Utf16BigEndianWithMark", {}, Utf16(u"ino\t264\t钻石\nfuel\t263\t1600\n", true), 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"Utf16WithoutMark", {}, Utf16(u"ino\t264\t钻石\r\nfuel\t263\t1600\r\n", false, false), 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"Utf16OddLastByte", {}, Utf16(u"ino\t1\t2\n", false) + "x", 2, "",
                       "row 2: the text is not UTF-16"},
        BatchInputCase{"Utf16LoneSurrogate", {}, Utf16(u"item\ta\n\xD800x", false), 2, "",
                       "row 2: the text is not UTF-16"},
        BatchInputCase{"RowsEndAtLoneCarriageReturns", {}, u8"ino\t264\t钻石\rfuel\t263\t1600\r", 0, kTwoLinesUtf8, ""},
        BatchInputCase{"RowsEndAtAnyMixOfEnds", {}, u8"ino\t264\t钻石\r\n\r\n# note\rfuel\t263\t1600\n", 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"MixedEncodingsNameTheRow", {}, u8"ino\t264\t钻石\nino\t265\t铜锭\n" + std::string("ino\t266\t金\n"), 2,
                       "", "row 3: this row is code page 936 (GBK), but the table is UTF-8"},
        BatchInputCase{"NeitherUtf8NorGbk", {}, "ino\t264\t\xFF\n", 2, "", "row 1: byte 0xFF is neither UTF-8 nor GBK"},
        BatchInputCase{"CharacterGbkLacks", {"--encoding", "gbk"}, u8"ino\t264\t한\n", 2, "",
                       u8"row 1, cell 3: the character \"한\" (U+D55C) has no form in code page 936 (GBK)"},
        BatchInputCase{"CommaInACell", {}, u8"item\t红宝石, 闪亮\tx\n", 2, "", "row 1, cell 2: the value holds a comma"},
        BatchInputCase{"QuotedCellsAreUnquoted", {}, "item\t\"say \"\"hi\"\"\"\t\"a\tb\"x\n", 0,
                       "item,say \"hi\",\"a,b\"x\n", ""},
        BatchInputCase{"LineEndInAQuotedCell", {}, "item\t\"two\nlines\"\tx\nfuel\t1\t2\n", 2, "",
                       "row 1, cell 2: the value holds a line end"},
        BatchInputCase{"NulByteInACell", {}, std::string("item\ta\tb\0c\n", 11), 2, "",
                       "row 1, cell 3: the value holds a control character (byte 0x00)"},
        BatchInputCase{"EmptyFile", {}, "", 2, "", "\"in.tsv\" holds no rows: no line was written"},
        BatchInputCase{"OnlyComments", {}, "# kind\tvalues\n\n#\n", 2, "", "\"in.tsv\" holds no rows"},
        BatchInputCase{"UnknownKindNamesItsRow", {}, "item\ta\n\nfule\t1\n", 2, "", "row 3: unknown kind \"fule\""},
        BatchInputCase{"CommaSeparatedFoundByItsFirstRow", {}, u8"\xEF\xBB\xBF# kind,values\r\nino,264,钻石\r\nfuel,263,1600\r\n", 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"CommaSeparatedGbk", {}, "ino,264,钻石\nfuel,263,1600\n", 0, kTwoLinesUtf8, ""},
        BatchInputCase{"CommaSeparatedQuotedAsExcelWritesIt", {}, u8"\"ino\",\"264\",\"钻石\"\nfuel,263,\"1600\",,\n", 0,
                       kTwoLinesUtf8, ""},
        BatchInputCase{"CommaInAQuotedCommaSeparatedCell", {}, "item,\"a,b\",x\n", 2, "",
                       "row 1, cell 2: the value holds a comma"},
        BatchInputCase{"RowOfManyTabsIsRefusedByCount", {}, "fuel\t1" + std::string(1000000, '\t') + "x\n", 2, "",
                       u8"row 1: kind 11 (fuel, 普通燃料) takes 2 values, but 1000001 were given"}),
    [](const auto& info) { return std::string(info.param.name); });

// A spreadsheet's "CSV" (a .csv file, whatever its first row) gives the very bytes of its tab-separated export.
TEST(ZentavoLine, CommaSeparatedTablesGiveTheBytesOfTabSeparatedOnes) {
    Files files;
    // The first row starts with a quoted cell that names no kind, so these two tables are refused.
    // That is wanted: the separator must be settled before the first row makes sense, and the
    // complaints about it have to be the same for both forms.
    files.byPath["table.csv"] = u8"\xEF\xBB\xBF\"say \"\"hi\"\"\",1\nitem,\"红宝石\",600,ruby\nblock,b,601,rock,3.0,5.0,0.5,t,,\n";
    files.byPath["table.tsv"] = u8"\xEF\xBB\xBF\"say \"\"hi\"\"\"\t1\nitem\t红宝石\t600\truby\nblock\tb\t601\trock\t3.0\t5.0\t0.5\tt\t\t\n";
    const Outcome csv = LineTool({"--batch", "table.csv"}, files), tsv = LineTool({"--batch", "table.tsv"}, files);
    EXPECT_EQ(csv.status, tsv.status);
    EXPECT_EQ(csv.out, tsv.out);
    // Equal messages mean equal row numbers and equal unquoted values too, so a difference in
    // splitting shows up even though no line was written.
    EXPECT_EQ(csv.err, tsv.err);
    // Now without the odd first row, so that the same content goes through to the end. The two
    // commas at the end of the block row are its two empty optional values, which bring it to the
    // nine that the kind takes.
    files.byPath["table.csv"] = u8"item,红宝石,600,ruby\nblock,b,601,rock,3.0,5.0,0.5,t,,\n";
    const Outcome good = LineTool({"--batch", "table.csv"}, files);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, u8"item,红宝石,600,ruby\nblock,b,601,rock,3.0,5.0,0.5,t,,\n");
}

TEST(ZentavoLine, QuotedCellsKeepWhatTheyHold) {
    Files files;
    // Three ways a quote can stand in a cell. The first is quoted with doubled quotes inside and
    // loses one layer. The second has a letter after its closing quote and is kept as typed. The
    // third holds two quotes and nothing else, which is an empty value and leaves the line ending
    // in a comma.
    files.byPath["q.tsv"] = "item\t\"say \"\"hi\"\"\"\t\"x\"y\t\"\"\n";
    const Outcome result = LineTool({"--batch", "q.tsv"}, files);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "item,say \"hi\",\"x\"y,\n");  // "x"y was never a quoted cell
}

TEST(ZentavoLine, FoldersAndMissingFilesAreErrorsNamingThePath) {
    Files files;
    // Folders live in a set of their own beside byPath, so a path can be known and still not be a
    // file. The program has to tell this apart from a path that is not there, and the two messages
    // below check that it does.
    files.folders.insert("/tmp");
    const Outcome folder = LineTool({"--batch", "/tmp"}, files);
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("\"/tmp\" is a folder, not a file"), std::string::npos) << folder.err;
    const Outcome missing = LineTool({"--batch", "nowhere.tsv"}, files);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("\"nowhere.tsv\" does not exist"), std::string::npos) << missing.err;
}

TEST(ZentavoLine, AFailedWriteIsAnErrorInEveryMode) {
    Files files;
    files.byPath["big.tsv"] = "";
    // Twenty thousand rows, so that the batch has far more to write than the room allows, and goes
    // on having more after the first refusal.
    for (int row = 0; row < 20000; ++row) files.byPath["big.tsv"] += "fuel\t263\t" + std::to_string(row) + "\n";
    files.byPath["a.qova"] = "fuel,1,2\n";
    // Five bytes are less than the output of each mode below, so every run meets the failure. The
    // limit is part of Files and goes with the copy that LineTool takes.
    files.outputRoom = 5;
    // One entry for each way of producing output. The definition file a.qova holds nothing wrong,
    // so the status 2 of the two reading modes comes from the failed write and not from a finding,
    // which would give 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"fuel", "1", "2"}, {"--list"}, {"--describe", "1"}, {"--batch", "big.tsv"}, {"--version"},
             {"--check", "a.qova"}, {"--to-table", "a.qova"}}) {
        const Outcome result = LineTool(args, files);
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_NE(result.err.find("cannot write standard output: No space left on device"), std::string::npos)
            << result.err;
    }
}

TEST(ZentavoLine, OutputFileIsReplacedOnlyByAWholeGoodBatch) {
    Files files;
    // A content that no batch could produce, so that finding it again proves that nothing was
    // written over it. The old file also settles the form of the new one: plain ASCII with LF.
    files.byPath["defs.qova"] = "old\n";
    files.byPath["good.tsv"] = u8"ino\t264\t钻石\nfuel\t263\t1600\n";
    files.byPath["bad.tsv"] = "fuel\t263\t1600\nfuel\t1\t2\t3\n";
    files.byPath["empty.tsv"] = "# nothing\n";

    // The second row gives three values to a kind that takes two. The first row is good, yet it
    // must not reach the file alone. RunWith is used throughout this test because LineTool would
    // write into a copy and the check of byPath would see nothing.
    EXPECT_EQ(RunWith({"--batch", "bad.tsv", "-o", "defs.qova"}, files.Edges()).status, 2);
    EXPECT_EQ(files.byPath["defs.qova"], "old\n");
    // A table with comments only is an error as well, or a wrong export would silently empty a
    // definition file. The message has to say that the old file was kept.
    const Outcome empty = RunWith({"--batch", "empty.tsv", "-o", "defs.qova"}, files.Edges());
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("\"defs.qova\" is left as it was"), std::string::npos) << empty.err;
    EXPECT_EQ(files.byPath["defs.qova"], "old\n");

    // Written in one pass, in pieces: a bad row after ten thousand good ones still leaves the file as it was,
    // and every bad row is named.
    std::string long_table;
    for (int row = 0; row < 10000; ++row) long_table += "fuel\t" + std::to_string(row) + "\t1600\n";
    // The table is ten thousand good rows, a bad one, the same ten thousand again, and a last bad
    // one. That puts the mistakes on rows 10001 and 10000 + 1 + 10000 + 1 = 20002, far enough
    // apart that the program must go on reading after the first.
    files.byPath["late.tsv"] = long_table + "fuel\t1\t2\t3\n" + long_table + "nothing\t1\n";
    const Outcome late = RunWith({"--batch", "late.tsv", "-o", "defs.qova"}, files.Edges());
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("row 10001: "), std::string::npos) << late.err;
    EXPECT_NE(late.err.find("row 20002: "), std::string::npos) << late.err;
    EXPECT_EQ(files.byPath["defs.qova"], "old\n");
    files.byPath["late.tsv"] = long_table;
    // Only a good run makes the size below worth comparing, hence the assertion. The same file
    // name is used, now without the bad rows.
    ASSERT_EQ(RunWith({"--batch", "late.tsv", "-o", "defs.qova"}, files.Edges()).status, 0);
    // Each tab becomes a comma, one byte for one, and the old file's LF is kept, so table and
    // result have the same length. A piece lost or written twice would show here without comparing
    // the whole text.
    EXPECT_EQ(files.byPath["defs.qova"].size(), long_table.size());
    // Put back, so that the next run again starts from a file with old content and has to replace
    // it.
    files.byPath["defs.qova"] = "old\n";

    // The same thing with the long option name and with the output named before the mode, which
    // shows that the order of options does not matter.
    const Outcome good = RunWith({"--output", "defs.qova", "--batch", "good.tsv"}, files.Edges());
    EXPECT_EQ(good.status, 0) << good.err;
    // With an output file, standard output stays empty, so the lines do not appear twice.
    EXPECT_EQ(good.out, "");
    EXPECT_EQ(files.byPath["defs.qova"], kTwoLinesUtf8);

    // The path starts with the prefix that the openOutput function in Edges refuses, and the
    // reason given there has to appear in the message after the path.
    const Outcome nowhere = RunWith({"-o", "missing/defs.qova", "--batch", "good.tsv"}, files.Edges());
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("cannot create \"missing/defs.qova\": No such file or directory"), std::string::npos)
        << nowhere.err;
}

TEST(ZentavoLine, NewFilesAreWhatTheGameReadsOnEachSystem) {
    Files files;
    files.byPath["good.tsv"] = u8"ino\t264\t钻石\nfuel\t263\t1600\n";
    EXPECT_EQ(RunWith({"--batch", "good.tsv", "-o", "linux.qova"}, files.Edges()).status, 0);
    EXPECT_EQ(files.byPath["linux.qova"], kTwoLinesUtf8);
    EXPECT_EQ(RunWith({"--batch", "good.tsv", "-o", "windows.qova"}, files.Edges(Encoding::Utf8, false, true)).status, 0);
    // The expected text is a plain literal and so in code page 936. One table in UTF-8 gives
    // different bytes on the two systems, and only because the output file is new.
    EXPECT_EQ(files.byPath["windows.qova"], "ino,264,钻石\r\nfuel,263,1600\r\n");
    // An existing file keeps its form: here GBK with CR LF, no final line end, on Linux.
    files.byPath["old.qova"] = "bno,1,石头\r\nbno,2,泥土";
    // The table ends with a line end, but the old file did not, and the result follows the old
    // file. All three traits are taken over here: the encoding, the CR LF between lines, and the
    // open end of the last line.
    EXPECT_EQ(RunWith({"--batch", "good.tsv", "-o", "old.qova"}, files.Edges()).status, 0);
    EXPECT_EQ(files.byPath["old.qova"], "ino,264,钻石\r\nfuel,263,1600");
    // Unless an option says otherwise.
    EXPECT_EQ(RunWith({"--encoding", "utf-8", "--line-ends", "lf", "--batch", "good.tsv", "-o", "old.qova"},
                      files.Edges()).status, 0);
    // The options change the encoding and the line ends and nothing more. The last line still has
    // no line end, because the file written by the run before had none and no option speaks of it.
    EXPECT_EQ(files.byPath["old.qova"], u8"ino,264,钻石\nfuel,263,1600");
}

TEST(ZentavoLine, EuroIsByte0x80BothWaysAndPrivateUseNeither) {
    // The byte goes in as GBK and comes out as GBK. As the lines below show, it stands for the
    // euro sign on the way, so this checks that reading it and writing it back agree.
    EXPECT_EQ(LineToolInGbk({"--encoding", "gbk", "ino", "264", "\x80"}).out, "ino,264,\x80\n");
    EXPECT_EQ(LineTool({"--encoding", "gbk", "ino", "264", u8"€"}).out, "ino,264,\x80\n");
    // No encoding is asked for, so the line is written in the Unix default, UTF-8, and the byte
    // 0x80 turns into the euro sign's three bytes.
    EXPECT_EQ(LineToolInGbk({"ino", "264", "\x80"}).out, u8"ino,264,€\n");
    // U+E76C is where Windows puts the unassigned pair A2 E3; neither direction knows it.
    EXPECT_NE(LineTool({"--encoding", "gbk", "ino", "264", u8"\uE76C"}).err.find("(U+E76C) has no form"), std::string::npos);
    // The other direction of the same rule: the pair is refused on reading instead of being mapped
    // to a private character that could not be written back.
    EXPECT_NE(LineToolInGbk({"ino", "264", "\xA2\xE3"}).err.find("byte 0xA2 is not GBK text"), std::string::npos);
}

TEST(ZentavoLine, SpeaksChineseToChineseUsers) {
    Files files;
    const Outcome error = RunWith({"fuel", "1", "2", "3"}, files.Edges(Encoding::Utf8, true));
    // The whole message is compared, with the program's name in front and the line end behind. The
    // two edges set the language and the encoding apart from each other: here it is Chinese in
    // UTF-8, and in the last check of this test Chinese in GBK.
    EXPECT_EQ(error.err, u8"zentavo-line: 项目 11（fuel，普通燃料）有 2 个参数，但给了 3 个\n");
    EXPECT_EQ(RunWith({"--help"}, files.Edges(Encoding::Utf8, true)).out.rfind(u8"用法：\n", 0), 0u);
    EXPECT_EQ(RunWith({"--describe", "11"}, files.Edges(Encoding::Cp936, true)).out.rfind("项目 11：fuel（普通燃料），2 个参数\n", 0), 0u);
}

// Reads from the real disk below the source folder, unlike the runs of the tool, which see only
// Files. A file that cannot be opened gives an empty string and no error, so the caller has to
// check for that. Binary mode keeps line ends as they are stored.
std::string ReadSourceFile(const std::string& path) {
    std::ifstream in(std::string(ZENTAVO_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ZentavoLine, HelpAndManPagesHoldEveryOptionOfTheTable) {
    Files files;
    for (const bool chinese : {false, true}) {
        const std::string help = RunWith({"--help"}, files.Edges(Encoding::Utf8, chinese)).out;
        const std::string man = ManPageOptions(chinese);
        // Two modes at once are refused, and the message for that lists the modes. It is a cheap
        // way to get the list as the program prints it, so each mode can be looked for in it
        // below.
        const std::string modes = RunWith({"--list", "--check", "a"}, files.Edges(Encoding::Utf8, chinese)).err;
        for (const OptionSpec& option : AllOptions()) {
            std::string names(option.longName);
            // The help shows an option with a short name as "-o, --output" and one without as its
            // long name alone. The same form is built here to search for it at the start of a help
            // line.
            if (!option.shortName.empty()) names = std::string(option.shortName) + ", " + names;
            EXPECT_NE(help.find("\n  " + names), std::string::npos) << names << (chinese ? " zh" : " en");
            std::string roff;
            // In a manual page each hyphen of an option is written with a backslash in front, so
            // --list becomes \-\-list. The name is then looked for in bold, between \fB and \fR.
            for (const char c : option.longName) c == '-' ? roff += "\\-" : roff += c;
            EXPECT_NE(man.find("\\fB" + roff + "\\fR"), std::string::npos) << roff;
            // An option with a run function is a mode of its own; the others only set something
            // for a mode and do not belong in the list of modes.
            if (option.run) {
                EXPECT_NE(modes.find(std::string(option.longName)), std::string::npos) << option.longName;
            }
        }
    }
    // The pages hold no list of their own: the table's is put in where they say.
    for (const char* page : {"packaging/linux/zentavo-line.1", "packaging/linux/zentavo-line.zh_CN.1"}) {
        // The page is read as it lies in the source tree, before the build puts the options in, so
        // the placeholder has to be there on a line of its own.
        const std::string text = ReadSourceFile(page);
        ASSERT_FALSE(text.empty()) << page;
        EXPECT_NE(text.find("\n@OPTIONS@\n"), std::string::npos) << page;
        // An option written out by hand in the page would exist beside the generated one and could
        // drift from it. One option is enough as a sample of such a list.
        EXPECT_EQ(text.find("\\-\\-encoding\n"), std::string::npos) << page;
    }
}

TEST(ZentavoLine, EveryOptionOfTheTableIsTakenByItsNames) {
    for (const OptionSpec& option : AllOptions()) {
        // Both names are tried, and an option without a short name has an empty one, which is
        // skipped.
        for (const std::string_view name : {option.longName, option.shortName}) {
            if (name.empty()) continue;
            std::vector<std::string> args = {std::string(name)};
            // A value is given where the option takes one. A mode gets the name of a file that is
            // not there, other options the word utf-8, whether or not it suits them. That is
            // enough, since the test asks only how the name was taken.
            if (option.takes != Takes::Nothing) args.push_back(option.run ? "missing.qova" : "utf-8");
            // An option that only sets something needs a mode to go with it, and --list needs no
            // file or value of its own.
            if (!option.run && option.set) args.insert(args.end(), {"--list"});
            const Outcome outcome = LineTool(args);
            // Other errors are allowed, such as a missing file or a value that the option does not
            // know. They come after the name was recognised, which is what this test is about.
            EXPECT_EQ(outcome.err.find("unknown option"), std::string::npos) << name << outcome.err;
        }
    }
}

TEST(ZentavoLine, EveryMessageHasBothTextsWithTheSameArguments) {
    // The list of all wordings comes from the messages themselves, so a new message that is
    // registered there is checked without a change here.
    for (const Wording* wording : words::All()) {
        const std::string_view english = wording->english, chinese = wording->chinese;
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(chinese.empty()) << english;
        // A slot has to be in both texts or in neither. If one language left out {2}, its readers
        // would miss a value that the others see. The order of the slots is free, as the two
        // languages build their sentences differently.
        for (const char* slot : {"{1}", "{2}", "{3}", "{4}", "{5}"})
            EXPECT_EQ(english.find(slot) == std::string_view::npos, chinese.find(slot) == std::string_view::npos)
                << english << " " << slot;
    }
}

}  // namespace

namespace {

// One line of every kind, in code page 936, with values as the labels and help texts ask for them.
std::string EveryKindFile(std::string_view lineEnd = "\n") {
    static const char* const lines[] = {
        "block,红宝石块,600,rock,3.0,5.0,0.5,ruby_block,1r3,264",
        "item,红宝石,4000,ruby",
        "tool,红宝石镐,4001,ruby_pickaxe,pickaxe,RUBY",
        "armor,红宝石头盔,4002,ruby_helmet,helm,RUBYARMOR,ruby",
        "food,苹果派,4003,apple_pie,6,0.6,false",
        "record,4004,好歌,record_good",
        "worldgen,600,5,40,10,8,0",
        "tool material,RUBY,2,500,7.0,3,10",
        "armor material,RUBYARMOR,33,3,8,6,3,10",
        "smelting,600,4000,1,0.7",
        "fuel,263,1600",
        "crafting,红宝石镐,4000,pickaxe",
        "custom crafting,' ws'-'w s'-' ws',w=280 s=287,4000,1",
        "shapeless crafting,334-339-339-339,340,1",
        "loot add,dungeonChest,264,1,3,3",
        "bno,1,石头",
        "furnace,红宝石熔炉,601,10.0,true,true,side,top,front,front_on",
        "furnace fuel,红宝石熔炉,263,1600",
        "furnace recipe,红宝石熔炉,600,4000,1,0.7",
        "ino,264,钻石",
        "bto,1,stone_new",
        "ito,264,diamond_new",
    };
    std::string file;
    // The last line gets a line end as well. A test that wants a file with an open end cuts it off
    // afterwards, two bytes for CR LF.
    for (const char* line : lines) file += std::string(line) + std::string(lineEnd);
    return file;
}

// Replaces the line with this number (from 1) of a file.
std::string WithLine(std::string file, int number, const std::string& line) {
    std::size_t start = 0;
    for (int n = 1; n < number; ++n) start = file.find('\n', start) + 1;
    // The line end itself is kept, so the lines below keep their numbers and several replacements
    // can follow one another in any order.
    return file.replace(start, file.find('\n', start) - start, line);
}

TEST(ReadingBack, FivePlantedMistakesGiveExactlyFiveFindings) {
    // The file starts without findings, so each finding in the report comes from one of the
    // replacements below. They stand far apart, one to a line, and each breaks a different rule.
    std::string file = EveryKindFile();
    file = WithLine(file, 3, "toll,a,b,c,d,e");                            // unknown keyword
    file = WithLine(file, 6, "record,a,b,c,d");                            // one value too many
    file = WithLine(file, 11, "fuel,263");                                 // a value missing
    file = WithLine(file, 16, "bno，1，石头");                              // full-width commas
    file = WithLine(file, 20, "ino,264,钻\x01石");                          // a control character
    Files files;
    // The lines are put together in code page 936 and then converted, so the tool reads UTF-8 and
    // the expected text can be a u8 literal.
    files.byPath["defs.qova"] = Cp936ToUtf8(file);
    const Outcome result = LineTool({"--check", "defs.qova"}, files);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out,
              kNoGameFolder +
              u8"defs.qova:3:1: error: unknown keyword \"toll\": did you mean tool?\n"
              u8"defs.qova:6:13: error: kind 6 (record) takes 3 values, but the line has 4: a comma inside a value, or a "
              u8"value too many\n"
              u8"defs.qova:11:1: error: kind 11 (fuel) takes 2 values, but the line has 1: a value is missing\n"
              // The tool that line 3 defined is gone: the crafting line names no tool now.
              u8"defs.qova:12:10: warning: Tool name \"红宝石镐\": no tool line defines a tool of this name\n"
              u8"defs.qova:16:4: error: kind 16 (bno) takes 2 values, separated by commas, but full-width commas \"，\" "
              u8"stand between some of them\n"
              u8"defs.qova:20:10: error: a control character (byte 0x01) inside the line\n"
              u8"defs.qova: 22 lines read as UTF-8\n"
              u8"1 file, 22 lines: 5 errors, 1 warning\n");

    // The extra line end makes an empty 23rd line. It counts as a line and gives no finding. This
    // time the bytes are left in code page 936, so the report has to name that encoding.
    files.byPath["clean.qova"] = EveryKindFile() + "\n";
    const Outcome clean = LineTool({"--check", "clean.qova"}, files);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, kNoGameFolder + "clean.qova: 23 lines read as code page 936 (GBK)\n1 file, 23 lines: 0 errors, 0 warnings\n");
}

// A file and a piece of the report about it. Most rows hold a finding together with the line that
// names the encoding, which ties the two to each other and to their order.
struct CheckCase {
    const char* name;
    std::vector<std::string> options;
    std::string file;
    int status;
    std::string out;  // part of standard output
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, FindsWhatIsWrongAndNamesTheEncoding) {
    Files files;
    files.byPath["f.qova"] = GetParam().file;
    std::vector<std::string> args = GetParam().options;
    // Options come before the mode, so a case can give --input-encoding and overrule what the
    // program would find out by itself.
    args.insert(args.end(), {"--check", "f.qova"});
    const Outcome result = LineTool(args, files);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.out.find(GetParam().out), std::string::npos) << result.out << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Findings, Check,
    ::testing::Values(
        CheckCase{"PlainAsciiIsAscii", {}, "\n\nfuel,1,2\n\n", 0, "f.qova: 4 lines read as ASCII\n"},
        CheckCase{"OneLine", {}, "fuel,1,2", 0, "f.qova: 1 line read as ASCII\n"},
        CheckCase{"CrLfEndsAreFine", {}, "fuel,1,2\r\nitem,a,280,c\r\n", 0, "0 errors, 0 warnings"},
        // The game reads no UTF-16: the file's one error, before what its lines hold.
        CheckCase{"Utf16WithMark", {}, Utf16(u"ino,264,钻石\r\nfule,1\r\n", false), 1,
                  "f.qova:1:1: error: the file is UTF-16, which the game cannot read: save it as GBK or UTF-8\n"
                  "f.qova:2:1: error: unknown keyword \"fule\": did you mean fuel?\nf.qova: 2 lines read as UTF-16 (little-endian)"},
        CheckCase{"Utf16WithoutMark", {}, Utf16(u"ino,264,钻石\r\nfuel,1,2\r\n", true, false), 1,
                  "f.qova:1:1: error: the file is UTF-16, which the game cannot read: save it as GBK or UTF-8\n"
                  "f.qova: 2 lines read as UTF-16 (big-endian)"},
        // A UTF-8 mark is read as part of the first keyword: line 1 is lost.
        CheckCase{"Utf8Mark", {}, "\xEF\xBB\xBFino,264,x\n", 1,
                  "f.qova:1:1: error: the file starts with a byte-order mark, which the game reads as part of the first "
                  "keyword: save it as UTF-8 without one\nf.qova: 1 line read as UTF-8"},
        CheckCase{"GbkBytesThatAreNot", {}, "ino,264,\xD7\xEA\x81\n", 1,
                  "f.qova:1:10: error: byte 0x81 is neither UTF-8 nor code page 936 (GBK) text"},
        CheckCase{"Utf8MarkWithABadByte", {}, "\xEF\xBB\xBFino,264,\xFF\n", 1,
                  "f.qova:1:9: error: byte 0xFF is neither UTF-8 nor code page 936"},
        CheckCase{"MixedEncodingsBlameTheFewer", {},
                  u8"ino,264,钻石\nino,265,铜锭\n" + std::string("ino,266,金\n"), 1,
                  "f.qova:3:1: error: this line is code page 936 (GBK), but the file is UTF-8"},
        CheckCase{"MixedEncodingsTheOtherWay", {}, "ino,264,钻石\nino,265,铜锭\n" + std::string(u8"ino,266,金\n"), 1,
                  "f.qova:3:1: error: this line is UTF-8, but the file is code page 936 (GBK)"},
        CheckCase{"CharacterWithoutGbkFormIsFineInUtf8", {}, u8"ino,264,한\n", 0, "read as UTF-8"},
        CheckCase{"InputEncodingOverridesDetection", {"--input-encoding", "gbk"}, u8"ino,264,钻石\n", 0,
                  "read as code page 936 (GBK)"},
        CheckCase{"TabInsideALine", {}, "ino,264,a\tb\n", 1, "f.qova:1:10: error: a control character (byte 0x09)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingBack, SeveralFilesAndFolders) {
    Files files;
    files.folders.insert("pack");
    // The folder holds its files in the wrong order and a text file besides. The report has to
    // list a.qova before b.qova and leave the text file out.
    files.byPath["pack/b.qova"] = "fule,1\n";
    files.byPath["pack/a.qova"] = "fuel,1,2\n";
    files.byPath["pack/notes.txt"] = "not a definition file\n";
    files.byPath["one.qova"] = u8"ino,1,钻石\n";
    const Outcome result = LineTool({"--check", "one.qova", "pack"}, files);
    EXPECT_EQ(result.status, 1);
    // The paths are reported in the order given, the files of a folder by name. Each file has its
    // closing line after its own findings, and the totals come last: three files with one line
    // each, one of them with an error.
    EXPECT_EQ(result.out, kNoGameFolder + u8"one.qova: 1 line read as UTF-8\n"
                          u8"pack/a.qova: 1 line read as ASCII\n"
                          u8"pack/b.qova:1:1: error: unknown keyword \"fule\": did you mean fuel?\n"
                          u8"pack/b.qova: 1 line read as ASCII\n"
                          u8"3 files, 3 lines: 1 error, 0 warnings\n");
}

TEST(ReadingBack, UnreadableFilesEndWithStatusTwo) {
    Files files;
    files.byPath["good.qova"] = "fuel,1,2\n";
    EXPECT_EQ(LineTool({"--check", "missing.qova"}, files).status, 2);
    // One good file does not soften the result. What could not be read was not checked, and the
    // status has to say so.
    EXPECT_EQ(LineTool({"--check", "good.qova", "missing.qova"}, files).status, 2);
    EXPECT_EQ(LineTool({"--to-table", "missing.qova"}, files).status, 2);
    EXPECT_EQ(LineTool({"--explain", "missing.qova"}, files).status, 2);
}

TEST(ReadingBack, ExplainPutsEachValueBesideItsLabel) {
    Files files;
    // The memory file system treats "-" as a name like others, and these four lines are what the
    // tool gets when it asks for it. They are a good line, one with a value too many, one with a
    // value missing, and one with an unknown keyword.
    files.byPath["-"] = "tool material,RUBY,2,500,7.0,3,10\nfuel,263,1600,9\nbno,1\nfule,1\n";
    const Outcome result = LineTool({"--explain", "-"}, files);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              u8"line 1: kind 8, tool material (工具材料)\n"
              u8"  1. Material name: RUBY\n  2. Harvest level: 2\n  3. Maximum uses: 500\n  4. Efficiency X.X: 7.0\n  5. Damage: 3\n"
              u8"  6. Enchantability: 10\n"
              u8"line 2: kind 11, fuel (普通燃料)\n  1. Item/block ID: 263 (Coal)\n  2. Burn time: 1600\n"
              u8"  3. (one value too many): 9\n"
              u8"    ! error (14): kind 11 (fuel) takes 2 values, but the line has 3: a comma inside a value, or a value "
              u8"too many\n"
              u8"line 3: kind 16, bno (方块名字重定义)\n  1. Block ID: 1 (Stone)\n  2. New name: (missing)\n"
              u8"  ! error (1): kind 16 (bno) takes 2 values, but the line has 1: a value is missing\n"
              u8"line 4: no kind has the keyword \"fule\"\n"
              u8"  ! error (1): unknown keyword \"fule\": did you mean fuel?\n");

    // Here the argument is the definition line itself and not a file. Without a game folder there
    // are no Chinese names of things, so the diamond keeps its English name in a Chinese
    // explanation.
    const Outcome chinese = RunWith({"--explain-line", u8"ino,264,钻石"}, files.Edges(Encoding::Utf8, true));
    EXPECT_EQ(chinese.status, 0) << chinese.err;
    EXPECT_EQ(chinese.out, u8"第 1 行：项目 20，ino（物品名字重定义）\n  1. 物品ID：264（Diamond）\n  2. 新的名字：钻石\n");
    // The same findings give the same status in every reading mode.
    files.byPath["bad.qova"] = "item,a,b\n";
    // The line gives two of the three values that an item takes, which is an error. A script can
    // therefore use whichever of the four modes it likes and rely on the same status.
    EXPECT_EQ(LineTool({"--explain-line", "item,a,b"}, files).status, 1);
    EXPECT_EQ(LineTool({"--explain", "bad.qova"}, files).status, 1);
    EXPECT_EQ(LineTool({"--check", "bad.qova"}, files).status, 1);
    EXPECT_EQ(LineTool({"--to-table", "bad.qova"}, files).status, 1);
}

// The round trip through a spreadsheet gives the file's bytes back.
TEST(ReadingBack, ToTableThenBatchOntoTheSameFileGivesItsBytesBack) {
    // A name for the failure message and the file as it was at the start.
    struct Original {
        const char* name;
        std::string bytes;
    };
    // Three forms that differ in the mark, the encoding, the line ends and the end of the last
    // line. These are the traits that a table cannot show and that must come from somewhere else
    // on the way back.
    for (const Original& original : {Original{"UTF-8 with a mark and CR LF", "\xEF\xBB\xBF" + Cp936ToUtf8(EveryKindFile("\r\n"))},
                                     Original{"GBK with LF", EveryKindFile()},
                                     Original{"GBK with CR LF, no final line end",
                                              EveryKindFile("\r\n").substr(0, EveryKindFile("\r\n").size() - 2)}}) {
        SCOPED_TRACE(original.name);
        // Run with the defaults of both systems, since the result has to follow the existing file
        // and not the system. A default that slipped in would change the bytes in one of the two
        // rounds.
        for (const bool windows : {false, true}) {
            Files files;
            files.byPath["defs.qova"] = original.bytes;
            const Outcome table = RunWith({"--to-table", "defs.qova", "-o", "defs.tsv"}, files.Edges(Encoding::Utf8, false, windows));
            // A byte-order mark is a finding of its own, and comes back all the same.
            EXPECT_EQ(table.status, original.bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 1 : 0) << table.err;
            // The table is in UTF-8 with a mark, whatever the encoding of the definition file, so
            // the same start is expected for all three originals. The literal is split after the
            // mark because the b of "block" is a hexadecimal digit and would be read as part of
            // \xBF.
            EXPECT_EQ(files.byPath["defs.tsv"].rfind(u8"\xEF\xBB\xBF" u8"block\t红宝石块\t600\trock\t", 0), 0u);
            // The output goes onto the original file, which is still there. Its encoding, mark and
            // line ends are read from it and used for the new content; written to a new name, the
            // lines would get the system's defaults instead.
            const Outcome again = RunWith({"--batch", "defs.tsv", "-o", "defs.qova"}, files.Edges(Encoding::Utf8, false, windows));
            EXPECT_EQ(again.status, 0) << again.err;
            // Compared inside EXPECT_TRUE so that a failure prints the first 200 bytes and not two
            // whole files.
            EXPECT_TRUE(files.byPath["defs.qova"] == original.bytes) << files.byPath["defs.qova"].substr(0, 200);
        }
    }
}

TEST(ReadingBack, ToTableWritesLinesWithFindingsAndReportsThem) {
    Files files;
    files.byPath["defs.qova"] = "fuel,1,2\nino,264,a, b\nitem,\"q\",x,y\n";
    const Outcome result = LineTool({"--to-table", "defs.qova"}, files);
    EXPECT_EQ(result.status, 1);
    // The surplus value becomes a cell of its own, with its leading space kept. The quoted value
    // gets outer quotes and doubled inner ones, the form that --batch takes apart again. The
    // literal is split after the mark so that the f of "fuel" is not taken as a hexadecimal digit.
    EXPECT_EQ(result.out, "\xEF\xBB\xBF" "fuel\t1\t2\nino\t264\ta\t b\nitem\t\"\"\"q\"\"\"\tx\ty\n");
    // The finding goes to standard error because standard output carries the table, and a remark
    // in between would end up in the spreadsheet.
    EXPECT_NE(result.err.find("defs.qova:2:10: error: kind 20 (ino) takes 2 values, but the line has 3"), std::string::npos)
        << result.err;
    // No character is replaced: a GBK table cannot hold 한, and nothing is written.
    files.byPath["korean.qova"] = u8"ino,264,한\n";
    const Outcome korean = LineTool({"--encoding", "gbk", "--to-table", "korean.qova"}, files);
    EXPECT_EQ(korean.status, 2);
    EXPECT_EQ(korean.out, "");
    // Path, line and column are named, not only the character: "ino,264," fills eight columns, so
    // the value starts at 9.
    const std::string named = u8"korean.qova:1:9: the character \"한\" (U+D55C) has no form";
    EXPECT_NE(korean.err.find(named), std::string::npos) << korean.err;
}

}  // namespace

namespace {

// Every rule of what lines hold: one wrong line per rule, its one finding at its
// line and column with the severity that says what the game does; the same line
// made right, nothing.
struct RuleCase {
    const char* name;
    // The rule that the finding must belong to. Its severity is looked up in the table of rules
    // and compared with the word in the finding, so the two cannot drift apart.
    Rule rule;
    std::string wrong;    // the line (UTF-8, or the bytes a case is about)
    std::string finding;  // "LINE:COLUMN: SEVERITY: ..." after the file name
    // The line with the mistake mended. In a few cases it uses another value than the obvious one,
    // to show in passing that a limit itself is allowed, such as 4095 for a block ID or 255 for a
    // layer.
    std::string right;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class FieldRules : public ::testing::TestWithParam<RuleCase> {};

// What other lines may name: a tool material and a furnace, on lines 1 and 2, and an armour material after.
const std::string kDefinitions = u8"tool material,RUBY,2,500,7.0,3,10\nfurnace,熔炉,601,10.0,true,true,a,b,c,d\n";
// Stands after the case's line, so an armour line that names M finds its material only if the
// whole file is read before names are judged.
const std::string kLaterDefinitions = "armor material,M,33,3,8,6,3,10\n";

TEST_P(FieldRules, OneFindingAtTheFieldWithTheRulesSeverityAndOnlyWhenWrong) {
    Files files;
    files.byPath["f.qova"] = kDefinitions + GetParam().wrong + "\n" + kLaterDefinitions;
    const Outcome wrong = LineTool({"--check", "f.qova"}, files);
    const std::string& finding = GetParam().finding;
    // The search starts with a line end, so the file name has to open a line. This works for the
    // first finding too, because the note about the missing game folder is printed before it.
    EXPECT_NE(wrong.out.find("\nf.qova:" + finding), std::string::npos) << wrong.out;
    // One finding, and the exit status its severity gives: notes leave it 0.
    std::size_t found = 0;
    for (std::size_t at = wrong.out.find("\nf.qova:"); at != std::string::npos; at = wrong.out.find("\nf.qova:", at + 1))
        found += wrong.out.compare(at, 9, "\nf.qova: ") != 0;
    // Counts each line of the report that starts with the file's name, except the closing one,
    // which has a space after the colon. A rule that is broken therefore may not set off a second
    // one, and the definitions around the case's line have to stay free of findings.
    EXPECT_EQ(found, 1u) << wrong.out;
    // Cuts the word between the first space and the colon after it. In "3:10: note: Burn time" the
    // space is at 5 and the colon at 10, so 10 - 5 - 1 = 4 characters from position 6 give "note".
    const std::string severity = finding.substr(finding.find(' ') + 1, finding.find(':', finding.find(' ')) - finding.find(' ') - 1);
    EXPECT_EQ(severity, SeverityName(SpecOf(GetParam().rule).severity));
    EXPECT_EQ(wrong.status, severity == "note" ? 0 : 1);
    // The same surroundings with the right line, so a difference in the report can only come from
    // that line. Were the definitions left out here, a line that names RUBY would be wrong again.
    files.byPath["f.qova"] = kDefinitions + GetParam().right + "\n" + kLaterDefinitions;
    const Outcome right = LineTool({"--check", "f.qova"}, files);
    EXPECT_EQ(right.status, 0) << right.out;
    EXPECT_EQ(right.out.find("\nf.qova:3:"), std::string::npos) << right.out;
}

// The line each case's first fix makes (of the line the finding is on); a case not here has no fix.
const std::map<std::string, std::string> kFixedBy = {
    {"UnknownKeyword", "block,b,600,rock,3,5,0,t,,"},
    {"DecimalComma", "block,b,600,rock,5.0,5.0,0.5,t,,"},
    {"FullWidthComma", "item,i,12,t"},
    {"ToolMaterialMeant", "tool,t,13,i,pickaxe,RUBY"},
    {"FurnaceIsDefined", u8"furnace fuel,熔炉,263,1600"},
    {"ToolMeant", u8"crafting,紫晶镐,264,pickaxe"},
    {"ChestName", "loot add,dungeonChest,264,1,3,3"},
    {"PlusBeforeANumber", "fuel,263,1600"},
    {"DecimalInAWholeNumber", "food,f,15,i,2,0.5,true"},
    {"DecimalBurnTime", "fuel,263,800"},
    {"DecimalHarvestLevel", "tool material,X,2,500,7.0,3.5,10"},
    {"DecimalLayer", "worldgen,601,5,40,10,8,0"},
    {"InvisibleCharacterInAnId", "item,i,5010,t"},
    {"FullWidthSpaceAfterANumber", u8"furnace fuel,熔炉,263,2400"},
    {"NoBreakSpaceInADecimal", "smelting,264,264,1,0.7"},
    {"InvisibleCharacterInATexture", "item,i,12,t"},
    {"ByteOrderMarkInsideAFile", "item,i,12,t"},
    {"TabBetweenValues", "item,i,12,t"},
    {"TabsAfterTheKeyword", "item,i,12,t"},
    {"ChineseQuotesInAPattern", "custom crafting,' ws',w=280 s=287,264,1"},
    {"DimensionIsANumber", "worldgen,601,5,60,10,8,0"},
    {"SpacesAroundAName", "item,i,12,t"},
    {"SongWithoutOgg", "record,16,song,t"},
    {"WornSuffix", "armor,a,14,i,boots,M,w"},
};

const std::vector<RuleCase> kRuleCases = {
    // The line as a whole.
    {"UnknownKeyword", Rule::UnknownKeyword, "blcok,b,600,rock,3,5,0,t,,", u8"3:1: error: unknown keyword \"blcok\": did you mean block?",
     "block,b,600,rock,3,5,0,t,,"},
    {"ValueTooMany", Rule::ValueCount, "item,i,12,t,x", "3:12: error: kind 2 (item) takes 3 values, but the line has 4", "item,i,12,t"},
    {"DecimalComma", Rule::ValueCount, "block,b,600,rock,5,0,5.0,0.5,t,,",
     "3:19: error: kind 1 (block) takes 9 values, but the line has 10: 5,0 looks like a decimal written with a comma: write 5.0",
     "block,b,600,rock,5.0,5.0,0.5,t,,"},
    {"FullWidthComma", Rule::FullWidthComma, u8"item,i，12，t", u8"3:7: error: kind 2 (item) takes 3 values, separated by commas, but full-width commas",
     "item,i,12,t"},
    {"LineEndInside", Rule::LineEndInside, "item,i,12,t\rx", "3:12: error: a line end (carriage return) inside the line", "item,i,12,tx"},
    {"ControlCharacter", Rule::ControlCharacter, "item,i,12,t\x01", "3:12: error: a control character (byte 0x01)", "item,i,12,t"},
    {"NotText", Rule::NotText, "item,i\xFF,12,t", "3:7: error: byte 0xFF is neither UTF-8 nor code page 936 (GBK) text", "item,i,12,t"},
    {"OtherEncodingLine", Rule::OtherEncodingLine, "item,\xBA\xEC,12,t", "3:1: error: this line is code page 936 (GBK), but the file is UTF-8",
     u8"item,红,12,t"},
    // IDs.
    {"BlockIdTwice", Rule::IdDefinedTwice, "block,b,601,rock,3,5,0,t,,",
     "3:9: error: Block ID \"601\" is defined a second time; first at f.qova:2", "block,b,600,rock,3,5,0,t,,"},
    {"NegativeId", Rule::NegativeId, "item,i,-12,t", "3:8: error: Item ID \"-12\": an ID is never negative", "item,i,12,t"},
    {"BlockIdTaken", Rule::BlockIdTaken, "block,b,1,rock,3,5,0,t,,",
     "3:9: error: Block ID \"1\": ID 1 is the game's Stone: the game stops at start-up", "block,b,600,rock,3,5,0,t,,"},
    {"BlockIdBeyond", Rule::BlockIdBeyond, "block,b,5000,rock,3,5,0,t,,", "3:9: error: Block ID \"5000\": block IDs go up to 4095",
     "block,b,4095,rock,3,5,0,t,,"},
    {"BlockIdTakenIn17", Rule::BlockIdTakenIn17, "block,b,160,rock,3,5,0,t,,",
     "3:9: warning: Block ID \"160\": in the game 1.7.10 (not in 1.6.4), ID 160 is its own Stained Glass Pane", "block,b,600,rock,3,5,0,t,,"},
    {"UnknownId", Rule::UnknownId, "bno,4000,x", "3:5: note: Block ID \"4000\": neither the game nor these files have ID 4000", "bno,601,x"},
    {"WorldgenOfAnUnknownBlock", Rule::UnknownId, "worldgen,2999,5,60,10,8,0", "3:10: note: Block ID \"2999\": neither the game",
     "worldgen,601,5,60,10,8,0"},
    {"SmeltingOfAnUnknownItem", Rule::UnknownId, "smelting,264,4000,1,0.7", "3:14: note: Product ID \"4000\": neither the game",
     "smelting,264,601,1,0.7"},
    {"FurnaceRecipeOfAnUnknownItem", Rule::UnknownId, u8"furnace recipe,熔炉,4000,264,1,0.5",
     "3:19: note: Input item/block ID \"4000\": neither the game", u8"furnace recipe,熔炉,265,264,1,0.5"},
    // Names that lines define and name.
    {"ToolMaterialTwice", Rule::NameDefinedTwice, "tool material,RUBY,3,600,8.0,4,12",
     "3:15: warning: Material name \"RUBY\" is defined a second time; first at f.qova:1", "tool material,EMERALD,3,600,8.0,4,12"},
    {"ToolMaterialIsDefined", Rule::NoToolMaterial, "tool,t,13,i,pickaxe,SAPPHIRE",
     "3:21: warning: Tool material \"SAPPHIRE\": no tool material line defines it\n", "tool,t,13,i,pickaxe,RUBY"},
    {"ToolMaterialMeant", Rule::NoToolMaterial, "tool,t,13,i,pickaxe,RUBI",
     "3:21: warning: Tool material \"RUBI\": no tool material line defines it; did you mean RUBY?", "tool,t,13,i,pickaxe,RUBY"},
    {"ArmorMaterialIsDefined", Rule::NoArmorMaterial, "armor,a,14,i,boots,HANFU_A,w",
     "3:20: warning: Armour material \"HANFU_A\": no armour material line defines it", "armor,a,14,i,boots,M,w"},
    {"FurnaceIsDefined", Rule::NoFurnace, u8"furnace fuel,熔护,263,1600",
     u8"3:14: warning: Furnace name \"熔护\": no furnace line defines it; did you mean 熔炉?", u8"furnace fuel,熔炉,263,1600"},
    {"ToolIsDefined", Rule::NoTool, "crafting,Nothing,264,pickaxe", "3:10: warning: Tool name \"Nothing\": no tool line defines a tool",
     "tool,Nothing,13,i,pickaxe,RUBY"},
    // An input method's homophone: one character off in a name of three.
    {"ToolMeant", Rule::NoTool, u8"crafting,紫晶稿,264,pickaxe\ntool,紫晶镐,4444,p,pickaxe,RUBY",
     u8"3:10: warning: Tool name \"紫晶稿\": no tool line defines a tool of this name; did you mean 紫晶镐?",
     u8"crafting,紫晶镐,264,pickaxe\ntool,紫晶镐,4444,p,pickaxe,RUBY"},
    {"ChestName", Rule::UnknownChest, "loot add,dungeonchest,264,1,3,3",
     "3:10: warning: Chest name \"dungeonchest\": the game has no chest of this name; did you mean dungeonChest?",
     "loot add,dungeonChest,264,1,3,3"},
    {"ChestNameUnlike", Rule::UnknownChest, "loot add,c,264,1,3,3",
     "3:10: warning: Chest name \"c\": the game has no chest of this name; its chests: dungeonChest, mineshaftCorridor,",
     "loot add,bonusChest,264,1,3,3"},
    // Values.
    {"RequiredField", Rule::Empty, "item,i,12,", "3:11: warning: Texture file name: empty, but a value is needed", "item,i,12,t"},
    {"IdIsAWholeNumber", Rule::UnreadableNumber, "item,i,12a,t", "3:8: error: Item ID \"12a\": expected a whole number", "item,i,12,t"},
    {"Hardness", Rule::UnreadableNumber, "block,b,600,rock,hard,5.0,0.5,t,,", "3:18: error: Hardness X.X \"hard\": expected a decimal, such as 3.0",
     "block,b,600,rock,3,5.0,0.5,t,,"},
    {"BurnTime", Rule::UnreadableNumber, "fuel,263,long", "3:10: error: Burn time \"long\": expected a whole number, such as 280", "fuel,263,1600"},
    {"PlusBeforeANumber", Rule::NumberReadAnyway, "fuel,263,+1600", "3:10: note: Burn time \"+1600\": a + before the number; write 1600",
     "fuel,263,1600"},
    {"LightFromZeroToOne", Rule::OutOfBounds, "block,b,600,rock,3.0,5.0,1.5,t,,", "3:26: warning: Light X.X (0 to 1) \"1.5\": from 0 to 1",
     "block,b,600,rock,3.0,5.0,1,t,,"},
    {"ProductCountAtLeastOne", Rule::OutOfBounds, "smelting,601,264,0,0.7", "3:18: warning: Product count \"0\": at least 1",
     "smelting,601,264,2,0.7"},
    {"RarityNotNegative", Rule::OutOfBounds, "worldgen,601,5,60,-1,8,0", "3:19: warning: Rarity \"-1\": at least 0",
     "worldgen,601,5,60,10,8,0"},
    {"LayersInOrder", Rule::BoundsOrder, "worldgen,601,60,5,10,8,0", "3:14: warning: Lowest layer \"60\" is above Highest layer \"5\"",
     "worldgen,601,5,60,10,8,0"},
    {"LootInOrder", Rule::BoundsOrder, "loot add,dungeonChest,264,3,1,3", "3:27: warning: Lowest count \"3\" is above Highest count \"1\"",
     "loot add,dungeonChest,264,1,3,3"},
    {"FoodForDogs", Rule::NotTrueFalse, "food,f,15,i,4,0.5,yes", "3:19: warning: Dogs may eat it (true or false) \"yes\": expected true or false",
     "food,f,15,i,4,0.5,true"},
    {"FurnaceOwnRecipes", Rule::NotTrueFalse, "furnace,f2,602,10.0,maybe,true,a,b,c,d",
     "3:21: warning: Recipes of its own (true or false) \"maybe\"", "furnace,f2,602,10.0,TRUE,true,a,b,c,d"},
    {"BlockMaterial", Rule::NotAChoice, "block,b,600,stone,3.0,5.0,0.5,t,,",
     "3:13: warning: Block material \"stone\": expected one of rock, cloth/wool, dirt/ground, iron/metal, glass, leaves",
     "block,b,600,wool,3.0,5.0,0.5,t,,"},
    {"MaterialPairAsWritten", Rule::NotAChoice, "block,b,600,metal/iron,3,5,0.5,t,,", "3:13: warning: Block material",
     "block,b,600,iron/metal,3,5,0.5,t,,"},
    {"ToolType", Rule::NotAChoice, "tool,t,13,i,pickax,RUBY", "3:13: warning: Tool type \"pickax\": expected one of", "tool,t,13,i,axe,RUBY"},
    {"ArmorType", Rule::NotAChoice, "armor,a,14,i,hat,M,w", "3:14: warning: Armour type \"hat\"", "armor,a,14,i,boots,M,w"},
    {"Dimension", Rule::NotAChoice, "worldgen,601,5,60,10,8,2", "3:24: warning: Dimension \"2\": expected one of -1, 0, 1",
     "worldgen,601,5,60,10,8,-1"},
    {"DropCount", Rule::DropCount, "block,b,600,rock,3.0,5.0,0.5,t,3r1,", "3:32: warning: Drop count (optional) \"3r1\"",
     "block,b,600,rock,3.0,5.0,0.5,t,1r3,264"},
    {"Pattern", Rule::Pattern, "custom crafting,'wsww'-'w',w=280 s=287,264,1", "3:17: warning: Pattern \"'wsww'-'w'\"",
     "custom crafting,'ws'-'w',w=280 s=287,264,1"},
    {"PatternSettings", Rule::PatternSettings, "custom crafting,' ws',w280 s=287,264,1",
     "3:23: warning: The pattern's letters (item IDs, spaces between) \"w280 s=287\": expected settings",
     "custom crafting,' ws',w=280 s=287,264,1"},
    {"PatternLetterWithoutSetting", Rule::LetterUnset, "custom crafting,' ws'-'w s'-' wx',w=280 s=287,264,1",
     "3:17: warning: Pattern: the pattern's letter \"x\" has no setting", "custom crafting,' ws'-'w s'-' wx',w=280 s=287 x=1,264,1"},
    {"LetterTwice", Rule::LetterTwice, "custom crafting,' ws',w=280 s=287 w=1,264,1",
     "3:23: warning: The pattern's letters (item IDs, spaces between): the letter \"w\" is set twice",
     "custom crafting,' ws',w=280 s=287,264,1"},
    {"SettingUnused", Rule::SettingUnused, "custom crafting,' ws',w=280 s=287 t=5,264,1",
     "3:23: note: The pattern's letters (item IDs, spaces between): the setting of \"t\" is used by no letter",
     "custom crafting,' ws',w=280 s=287,264,1"},
    {"ShapelessList", Rule::IdList, "shapeless crafting,334-339-x,340,1", "3:20: warning: Ingredients (item IDs) \"334-339-x\": expected 1 to 9 IDs",
     "shapeless crafting,334-339-339,340,1"},
    {"LootRateZero", Rule::LootRateZero, "loot add,dungeonChest,264,1,3,0", "3:31: note: Rate \"0\": the item never appears in the chest",
     "loot add,dungeonChest,264,1,3,1"},
    // Values as the game's readers take them: Integer.parseInt for whole numbers, Float.parseFloat for decimals.
    {"DecimalInAWholeNumber", Rule::UnreadableNumber, "food,f,15,i,2.0,0.5,true",
     "3:13: error: Health \"2.0\": the game reads a whole number here and cannot read a decimal; write 2", "food,f,15,i,2,0.5,true"},
    {"DecimalBurnTime", Rule::UnreadableNumber, "fuel,263,800.5",
     "3:10: error: Burn time \"800.5\": the game reads a whole number here and cannot read a decimal; write 800 or 801",
     "fuel,263,800"},
    {"DecimalHarvestLevel", Rule::UnreadableNumber, "tool material,X,2.0,500,7.0,3.5,10",
     "3:17: error: Harvest level \"2.0\"", "tool material,X,2,500,7.0,3.5,10"},
    {"DecimalLayer", Rule::UnreadableNumber, "worldgen,601,5,40.0,10,8,0", "3:16: error: Highest layer \"40.0\"",
     "worldgen,601,5,40,10,8,0"},
    {"InvisibleCharacterInAnId", Rule::UnreadableNumber, u8"item,i,\u200B5010,t",
     u8"3:8: error: Item ID \"\u200B5010\": a zero-width space U+200B in the number, which the game cannot read; delete it",
     "item,i,5010,t"},
    {"FullWidthSpaceAfterANumber", Rule::UnreadableNumber, u8"furnace fuel,熔炉,263,2400\u3000",
     u8"3:25: error: Burn time \"2400\u3000\": a full-width space U+3000 in the number", u8"furnace fuel,熔炉,263,2400"},
    {"NoBreakSpaceInADecimal", Rule::UnreadableNumber, u8"smelting,264,264,1,0.7\u00A0",
     u8"3:23: error: Experience X.X \"0.7\u00A0\": a no-break space U+00A0 in the number", "smelting,264,264,1,0.7"},
    {"InvisibleCharacterInATexture", Rule::InvisibleCharacter, u8"item,i,12,t\u200B",
     u8"3:12: warning: Texture file name \"t\u200B\": a zero-width space U+200B in it, which the game keeps as part of the value",
     "item,i,12,t"},
    {"ByteOrderMarkInsideAFile", Rule::UnknownKeyword, u8"\uFEFFitem,i,12,t",
     u8"3:1: error: unknown keyword \"\uFEFFitem\": a zero-width no-break space (a byte-order mark inside the line) U+FEFF in it, "
     u8"which the game keeps; write item", "item,i,12,t"},
    {"TabBetweenValues", Rule::TabBetweenValues, "item,i\t12\tt",
     "3:7: error: kind 2 (item) takes 3 values, separated by commas, but a tab stands between some of them: the game splits at commas only",
     "item,i,12,t"},
    {"TabsAfterTheKeyword", Rule::TabBetweenValues, "item\ti\t12\tt", "3:5: error: kind 2 (item) takes 3 values", "item,i,12,t"},
    {"ChineseQuotesInAPattern", Rule::Pattern, u8"custom crafting,‘ ws’,w=280 s=287,264,1",
     u8"3:17: warning: Pattern \"‘ ws’\": Chinese quotes ‘ ’ where the pattern's ' belong", "custom crafting,' ws',w=280 s=287,264,1"},
    {"LayerInTheWorld", Rule::OutOfBounds, "worldgen,601,5,320,10,8,0",
     "3:16: warning: Highest layer \"320\": the world is 0 to 255 high; no vein forms there", "worldgen,601,5,255,10,8,0"},
    {"LayerBelowTheWorld", Rule::OutOfBounds, "worldgen,601,-5,60,10,8,0", "3:14: warning: Lowest layer \"-5\": the world is 0 to 255 high",
     "worldgen,601,0,60,10,8,0"},
    {"DimensionIsANumber", Rule::UnreadableNumber, "worldgen,601,5,60,10,8,0.0", "3:24: error: Dimension \"0.0\"",
     "worldgen,601,5,60,10,8,00"},
    {"DropCountIsWhole", Rule::UnreadableNumber, "block,b,600,rock,3.0,5.0,0.5,t,1.5,", "3:32: error: Drop count (optional) \"1.5\"",
     "block,b,600,rock,3.0,5.0,0.5,t,1r3,"},
    // Every ID a line names: the game's, the files', or another mod's.
    {"UnknownIdInSettings", Rule::UnknownId, "custom crafting,' ws',w=280 s=5072,264,1",
     "3:31: note: The pattern's letters (item IDs, spaces between) \"w=280 s=5072\": neither the game nor these files have ID 5072",
     "custom crafting,' ws',w=280 s=287,264,1"},
    {"UnknownIdInAShapelessList", Rule::UnknownId, "shapeless crafting,334-5000,264,1",
     "3:24: note: Ingredients (item IDs) \"334-5000\": neither the game nor these files have ID 5000", "shapeless crafting,334-334,264,1"},
    {"UnknownIdInLoot", Rule::UnknownId, "loot add,dungeonChest,5000,1,3,3", "3:23: note: Item/block ID \"5000\": neither the game",
     "loot add,dungeonChest,601,1,3,3"},
    {"UnknownFuel", Rule::UnknownId, "fuel,5000,1600", "3:6: note: Item/block ID \"5000\": neither the game", "fuel,263,1600"},
    {"UnknownFurnaceFuel", Rule::UnknownId, u8"furnace fuel,熔炉,5000,1600", "3:17: note: Block/item ID \"5000\": neither the game",
     u8"furnace fuel,熔炉,263,1600"},
    {"SpacesAroundAName", Rule::SpacesInName, "item, i,12,t", "3:6: note: Item name \" i\": a space before i", "item,i,12,t"},
    // Files that values name (found without a game folder too).
    {"SongWithoutOgg", Rule::SongWithOgg, "record,16,song.ogg,t", "3:11: warning: Song name \"song.ogg\"", "record,16,song,t"},
    {"WornSuffix", Rule::WornSuffix, "armor,a,14,i,boots,M,w_1", "3:23: note: Worn texture file name \"w_1\": the game adds _1 and _2",
     "armor,a,14,i,boots,M,w"},
};

// A finding's fixes are data: the first one, made on the line as an editor holds it, leaves no finding of
// that rule on it; a rule that knows no fix offers none.
TEST_P(FieldRules, ItsFirstFixMendsIt) {
    // The same text as in the test above, but handed to the checker directly, because the printed
    // report does not carry the fixes.
    std::string text = kDefinitions + GetParam().wrong + "\n" + kLaterDefinitions;
    DecodedText decoded;
    // No encoding is given, so it is detected as for a file. Cases with GBK or broken bytes pass
    // through here as well.
    ASSERT_TRUE(DecodeText(text, std::nullopt, decoded));
    std::vector<std::vector<Finding>> findings;
    std::vector<std::string> lines;
    CheckDefinitionTexts({&decoded}, {"f.qova"}, false, [&](std::size_t, FileLine& line) {
        findings.push_back(line.findings);
        // The fix counts its positions in the text as an editor shows it, so the raw bytes are
        // turned into that text here; applied to GBK bytes, the replacement would land in the
        // wrong place.
        lines.push_back(LineForPeople(line.bytes, line.reading.encoding));
    });
    ASSERT_GT(findings.size(), 2u);
    // Looks for the finding by its rule and not by its position in the list. The other test
    // already makes sure that there is just one.
    const auto said = std::find_if(findings[2].begin(), findings[2].end(), [](const Finding& f) { return f.rule == GetParam().rule; });
    ASSERT_NE(said, findings[2].end());
    EXPECT_LE(said->column, said->end);
    // The link between the two tables is the case's name, letter for letter. A name that is not
    // found there means that the rule must offer no fix for that line.
    const auto fixed = kFixedBy.find(GetParam().name);
    if (fixed == kFixedBy.end()) {
        // The message reads the first fix, which exists only if the check fails. GoogleTest
        // evaluates the part after << in that case alone, so an empty list is not touched.
        EXPECT_TRUE(said->fixes.empty()) << said->fixes.front().replacement;
        return;
    }
    // An assertion, because the lines below read the first fix.
    ASSERT_FALSE(said->fixes.empty());
    // A fix is shown to the user by its title, so it needs one in both languages.
    EXPECT_FALSE(said->fixes.front().english.empty());
    EXPECT_FALSE(said->fixes.front().chinese.empty());
    // The whole line is compared after the fix. A replacement that is right but starts a column
    // too early or late would fail here.
    EXPECT_EQ(WithFix(lines[2], said->fixes.front()), fixed->second);
}

// Each row of kRuleCases runs through both tests of FieldRules, the one for the finding and the
// one for the fix.
INSTANTIATE_TEST_SUITE_P(EveryRule, FieldRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rules of whole files and of the game folder, each found by the tests named here.
const std::vector<Rule> kRulesOfFilesAndFolders = {
    Rule::Utf16File,                  // Check.FindsWhatIsWrongAndNamesTheEncoding, Utf16WithMark
    Rule::ByteOrderMark,              // Check.FindsWhatIsWrongAndNamesTheEncoding, Utf8Mark
    Rule::MixedEncodings,             // ReadingBack.AFolderOfTwoFilesInTwoEncodings
    Rule::NotInFileEncoding,          // LanguageServer.ACharacterTheFilesEncodingCannotHoldIsSaid (editors only)
    Rule::FileNotRead,                // CheckerBelief.TheGameReadsTheWholeFolder
    Rule::FileMissing,                // GameFolder.EveryMissingOrMisnamedFileAndTakenIdIsNamedAndNothingElse
    Rule::FileOtherCapitals,          // the same
    Rule::FileOtherCapitalsInFolder,  // the same
    Rule::PackNotEnabled,             // GameFolder.OnlyThePacksOptionsEnablesAndTheGamesOwnTextures
};

// The README's tables of rules are the core's, in both languages.
TEST(FindingRules, TheReadmeListsEveryRuleWithItsSeverity) {
    std::ifstream file(ZENTAVO_SOURCE_DIR "/README.md", std::ios::binary);
    const std::string readme{std::istreambuf_iterator<char>(file), {}};
    for (const bool chinese : {true, false}) {
        // The tables stand between comment marks that a reader of the page does not see. They have
        // to be in the file exactly so, the opening one with its line end, since the comparison
        // starts right behind it.
        const std::string open = chinese ? "<!-- rules:zh -->\n" : "<!-- rules:en -->\n";
        const std::string close = chinese ? "<!-- /rules:zh -->" : "<!-- /rules:en -->";
        const std::size_t from = readme.find(open), to = readme.find(close);
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        std::string expected = chinese ? u8"| 规则 | 程度 | 说的是 |\n|---|---|---|\n" : "| Rule | Severity | What it finds |\n|---|---|---|\n";
        // Builds one row for each rule in the order of the rules' own table, so the order in the
        // page counts too. The meanings are stored in code page 936 and converted, as the page is
        // in UTF-8.
        for (const RuleSpec& rule : AllRules())
            expected += std::string("| `") + rule.name + "` | " + SeverityName(rule.severity) + " | " +
                        Cp936ToUtf8(rule.meaning.In(chinese)) + " |\n";
        // Takes the text from behind the opening mark up to the closing one. When it fails, the
        // expected text in the message can be put into the page as it is.
        EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), expected);
    }
}

TEST(FindingRules, EveryRuleHasACaseAndANameOfItsOwn) {
    // Rules about whole files or the game folder cannot be shown by a single line and are counted
    // as covered by name. A rule in neither list makes the test fail, so a new rule needs a case
    // or an entry there.
    std::set<Rule> covered(kRulesOfFilesAndFolders.begin(), kRulesOfFilesAndFolders.end());
    for (const RuleCase& c : kRuleCases) covered.insert(c.rule);
    std::set<std::string> names;
    for (const RuleSpec& rule : AllRules()) {
        EXPECT_TRUE(covered.count(rule.rule)) << rule.name << " has no case";
        // Inserting into the set reports false when the name is there already. A name has to stand
        // for one rule, since the page lists the rules by it.
        EXPECT_TRUE(names.insert(rule.name).second) << rule.name << " named twice";
        // Small letters, digits, hyphens and dots only, so that a name can be written in a command
        // or a settings file without quoting. A capital letter or a space fails.
        EXPECT_EQ(std::string(rule.name).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-."), std::string::npos);
    }
}

TEST(ReadingBack, AFolderOfTwoFilesInTwoEncodings) {
    Files files;
    files.folders.insert("qova");
    // a.qova in UTF-8 defines what b.qova (GBK) names, and b.qova defines an item twice.
    files.byPath["qova/a.qova"] = u8"tool material,RUBY,2,500,7.0,3,10\nitem,红宝石,4000,ruby\n";
    // Four lines and a mix of findings: the first names a material from the other file and is fine
    // in itself, the second a material that nobody defines, the third repeats an item ID, and the
    // fourth names a furnace that is not there.
    files.byPath["qova/b.qova"] = "tool,红宝石镐,4001,p,pickaxe,RUBY\ntool,蓝宝石镐,4002,p,pickaxe,SAPPHIRE\n"
                                  "food,派,4000,pie,6,0.6,false\nfurnace fuel,炉,263,1600\n";
    const Outcome result = LineTool({"--check", "qova"}, files);
    EXPECT_EQ(result.status, 1);
    // The definitions of both files count together: RUBY is found in a.qova, and the ID 4000 is
    // called a second definition with the first one's file and line. With one file in each
    // encoding, the one that comes later by name gets the warning, at the first Chinese character.
    // The closing line of each file follows its findings, and the totals add up 2 + 4 lines.
    EXPECT_EQ(result.out, kNoGameFolder + u8"qova/a.qova: 2 lines read as UTF-8\n"
                          u8"qova/b.qova:1:6: warning: files with Chinese text in two encodings, but the game reads every "
                          u8"definition file in one, and garbles the other's from here: qova/b.qova in code page 936 (GBK), the other 1 file in UTF-8; save "
                          u8"qova/b.qova in UTF-8\n"
                          u8"qova/b.qova:2:26: warning: Tool material \"SAPPHIRE\": no tool material line defines it\n"
                          u8"qova/b.qova:3:8: error: Food ID \"4000\" is defined a second time; first at qova/a.qova:2\n"
                          u8"qova/b.qova:4:14: warning: Furnace name \"炉\": no furnace line defines it\n"
                          u8"qova/b.qova: 4 lines read as code page 936 (GBK)\n"
                          u8"2 files, 6 lines: 1 error, 3 warnings\n");
    // In Chinese, as the message names the field and what it expects.
    files.byPath["stone.qova"] = "block,b,600,stone,3.0,5.0,0.5,t,,\n";
    // The name of the field and the sentence are in Chinese, while path, position and the word for
    // the severity stay as they are, so a tool that reads the report can do so in either language.
    const Outcome chinese = RunWith({"--check", "stone.qova"}, files.Edges(Encoding::Utf8, true));
    const std::string expected = u8"stone.qova:1:13: warning: 方块材质“stone”：应为 rock、cloth/wool、dirt/ground、iron/metal、glass、leaves 之一\n";
    // The line end in front makes sure that the message starts its line.
    EXPECT_NE(chinese.out.find("\n" + expected), std::string::npos) << chinese.out;
}

// Only text a player reads makes a file "Chinese", and the finding stands where the game will garble it.
TEST(ReadingBack, TwoEncodingsAreSaidOnTheFirstLineTheGameGarbles) {
    Files files;
    files.folders.insert("qova");
    files.byPath["qova/a.qova"] = "item,\xBA\xEC\xB1\xA6\xCA\xAF,4000,ruby\n";  // GBK
    files.byPath["qova/b.qova"] = "item,\xC0\xB6,4001,s\n";                     // GBK
    // A zero-width space is no Chinese text: its own finding, and no word of encodings.
    files.byPath["qova/c.qova"] = u8"item,x,4002,t\u200B\n";
    // The third file is UTF-8 because of one invisible character, while the other two are GBK.
    // Only the finding about that character may appear. It is at column 14, behind the 13
    // characters of "item,x,4002,t".
    const Outcome invisible = LineTool({"--check", "qova"}, files);
    EXPECT_EQ(invisible.out.find("two encodings"), std::string::npos) << invisible.out;
    EXPECT_NE(invisible.out.find("qova/c.qova:1:14: warning: Texture file name"), std::string::npos) << invisible.out;
    // Chinese text on its second line: said there, at its first character.
    files.byPath["qova/c.qova"] = u8"item,x,4002,t\nitem,红,4003,r\n";
    const Outcome garbled = LineTool({"--check", "qova"}, files);
    EXPECT_NE(garbled.out.find("\nqova/c.qova:2:6: warning: files with Chinese text in two encodings, but the game reads every "
                               "definition file in one, and garbles the other's from here: qova/c.qova in UTF-8, the other 2 "
                               "files in code page 936 (GBK); save qova/c.qova in code page 936 (GBK)\n"),
              std::string::npos) << garbled.out;
    EXPECT_EQ(garbled.out.find("qova/c.qova:1:"), std::string::npos) << garbled.out;
}

TEST(ReadingBack, TheExampleThatShipsGivesNoFindings) {
    Files files;
    std::ifstream example(ZENTAVO_SOURCE_DIR "/packaging/windows/example.tsv", std::ios::binary);
    // Read from the source tree and put into the memory file system, so that the run is the same
    // as a user's with the file at hand.
    files.byPath["example.tsv"].assign(std::istreambuf_iterator<char>(example), {});
    // A file that could not be opened reads as empty; the test has to stop there, or its failure
    // would look like a fault of the table.
    ASSERT_FALSE(files.byPath["example.tsv"].empty());
    // RunWith writes into this test's own files, which the check below then reads.
    ASSERT_EQ(RunWith({"--batch", "example.tsv", "-o", "example.qova"}, files.Edges()).status, 0);
    const Outcome check = LineTool({"--check", "example.qova"}, files);
    EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace

namespace {

TEST(LineRule, LinesThatReadBothWaysAreReadAlikeByEveryMode) {
    // In UTF-8 these letters take two bytes each, and such pairs are often valid GBK characters as
    // well. The bytes of ü, for one, are those of 眉. The text alone thus does not settle the
    // encoding, and the modes have to agree on one reading.
    const std::string epee = u8"Épée", omega = u8"Ωμέγα", sword = u8"Меч", mueller = u8"Müller";
    Files files;
    // A UTF-8 table of accented Latin, Greek and Cyrillic names batches to the same letters.
    files.byPath["names.tsv"] = "item\t" + epee + " " + omega + " " + sword + "\t300\te\nitem\t" + mueller + "\t301\tm\n";
    const Outcome batch = RunWith({"--encoding", "utf-8", "--batch", "names.tsv"}, files.Edges());
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, "item," + epee + " " + omega + " " + sword + ",300,e\nitem," + mueller + ",301,m\n");
    // The one line alone, as --explain-line and --check read it.
    files.byPath["alone.qova"] = "item," + epee + ",300,e\n";
    // Both ways of reading one line alone have to come to UTF-8; --check says so in its closing
    // line.
    EXPECT_NE(RunWith({"--explain-line", "item," + epee + ",300,e"}, files.Edges()).out.find(epee), std::string::npos);
    const Outcome alone = RunWith({"--check", "alone.qova"}, files.Edges());
    EXPECT_EQ(alone.status, 0) << alone.out;
    EXPECT_NE(alone.out.find("read as UTF-8"), std::string::npos) << alone.out;

    // Among Chinese lines in UTF-8: no finding in any reading mode, and the letters as they are.
    files.byPath["utf8.qova"] = u8"item,钻石剑,300,d\nitem," + epee + ",301,e\nitem," + sword + ",302,s\n";
    // Among Chinese lines in GBK the same bytes are GBK, and never blamed for another encoding.
    files.byPath["gbk.qova"] = "item,钻石剑,300,d\nitem," + mueller + ",301,m\n";
    // Each file goes through all three reading modes, and none of them may report anything. If one
    // mode judged a line by itself and another by the whole file, one of the statuses would
    // differ.
    for (const char* file : {"utf8.qova", "gbk.qova"}) {
        const Outcome check = RunWith({"--check", file}, files.Edges());
        EXPECT_EQ(check.status, 0) << check.out;
        const Outcome explain = RunWith({"--explain", file}, files.Edges());
        EXPECT_EQ(explain.status, 0) << explain.out;
        const Outcome table = RunWith({"--to-table", file}, files.Edges());
        EXPECT_EQ(table.status, 0) << table.err;
        // In this mode findings go to standard error, so it has to be empty as well.
        EXPECT_EQ(table.err, "");
        if (std::string(file) == "utf8.qova") {
            EXPECT_NE(explain.out.find(": " + epee + "\n"), std::string::npos) << explain.out;
            EXPECT_NE(table.out.find("item\t" + sword + "\t302"), std::string::npos);
        } else {
            // The two bytes of ü shown as the one Chinese character they mean in GBK. This is the
            // right reading for this file, odd as the name looks.
            EXPECT_NE(explain.out.find(u8": M眉ller\n"), std::string::npos) << explain.out;
        }
    }
    // A fuzzer's table whose "uΖΖel" batched to UTF-8 gave a line --check called GBK.
    files.byPath["fuzz.tsv"] = "fuel\t263\t\n3\tu\xCE\x96\xCE\x96" "el\t\t\n";
    ASSERT_EQ(RunWith({"--encoding", "utf-8", "--batch", "fuzz.tsv", "-o", "fuzz.qova"}, files.Edges()).status, 0);
    // Only errors are excluded. The values in these lines are mostly empty or meaningless, so
    // warnings about them are to be expected.
    EXPECT_EQ(RunWith({"--check", "fuzz.qova"}, files.Edges()).out.find(": error: "), std::string::npos);
}

TEST(LineRule, ExplainShowsABrokenGbkLineConvertedNeverRaw) {
    Files files;
    // The lines around the broken one are good GBK and settle the encoding for it too. Only the
    // single byte has no meaning in it.
    files.byPath["broken.qova"] = "item,钻石,1,a\nitem,石\xFF,2,b\nitem,金子,3,c\n";
    const Outcome explain = RunWith({"--explain", "broken.qova"}, files.Edges());
    std::size_t badAt = 0;
    // The terminal is UTF-8, so the whole explanation has to be, including the value with the bad
    // byte. The position of the first wrong byte is filled in for the failure message.
    EXPECT_TRUE(IsWellFormedUtf8(explain.out, badAt)) << badAt;
    // The good character before the bad byte is still shown, and the replacement character stands
    // for that byte alone.
    EXPECT_NE(explain.out.find(u8"石\uFFFD"), std::string::npos) << explain.out;
    EXPECT_NE(explain.out.find("byte 0xFF is neither"), std::string::npos) << explain.out;
}

TEST(OutputForm, AnAsciiFileKeepsItsLineEndsAndTakesTheDefaultEncoding) {
    Files files;
    // Plain ASCII reads the same in both encodings, so this file shows its line ends but no
    // encoding. The second comes from the system's default once Chinese text is to be written.
    files.byPath["ascii.qova"] = "fuel,263,1600\r\n";
    files.byPath["table.tsv"] = u8"item\t钻石\t300\td\n";
    ASSERT_EQ(RunWith({"--batch", "table.tsv", "-o", "ascii.qova"}, files.Edges(Encoding::Utf8, false, true)).status, 0);
    EXPECT_EQ(files.byPath["ascii.qova"], "item,钻石,300,d\r\n");  // GBK, as a new file on Windows, and its CR LF
    // Set back to ASCII, because the first run made it a GBK file, and the second would then keep
    // that encoding.
    files.byPath["ascii.qova"] = "fuel,263,1600\r\n";
    ASSERT_EQ(RunWith({"--batch", "table.tsv", "-o", "ascii.qova"}, files.Edges()).status, 0);
    // On Unix the default is UTF-8, but the CR LF of the file stays. The two traits are decided
    // one by one.
    EXPECT_EQ(files.byPath["ascii.qova"], u8"item,钻石,300,d\r\n");
}

}  // namespace

namespace {

// The findings of one line after the definitions other lines name, as "LINE:COLUMN: severity: text" (line 3).
std::vector<std::string> FindingsOfLine(const std::string& line) {
    Files files;
    files.byPath["f.qova"] = u8"tool material,RUBY,2,500,7.0,3,10\nfurnace,熔炉,601,10.0,true,true,a,b,c,d\n" + line + "\n";
    const Outcome outcome = LineTool({"--check", "f.qova"}, files);
    std::vector<std::string> findings;
    for (std::size_t start = 0; start < outcome.out.size();) {
        // The report ends with a line end, so each round finds one and the start moves past it.
        const std::size_t end = outcome.out.find('\n', start);
        const std::string row = outcome.out.substr(start, end - start);
        // The prefix f.qova: is seven characters long, and the rest of the row has to contain a
        // severity, that is, a colon with a space behind it. The closing line with the encoding
        // and the totals do not get through. Findings on any line of the file are taken, also on
        // the two definitions, so an unexpected one there is noticed.
        if (row.rfind("f.qova:", 0) == 0 && row.find(": ", 7) != std::string::npos && row.find(" read as ") == std::string::npos)
            findings.push_back(row.substr(7));
        start = end + 1;
    }
    return findings;
}

TEST(CheckerBelief, ValuesPlayersWriteGiveNothing) {
    for (const char* line : {
             u8"block,红宝石 块,600,rock,-1,5.,.2,ruby block,0,",       // decimals as players write them; unbreakable; drops nothing
             u8"block,b,600,rock,3,1e3,1.,t,0r2,264",                   // a whole number is a decimal; a random count from none
             u8"block,b,600,rock,1e-1,1E+3,5e-1,t,,",                   // exponents with a sign, in either capital
             u8"block,b,4095,rock,3,5,0.5,t,,",                         // the last block ID
             u8"block,b,176,rock,3,5,0.5,t,,",                          // the first the game leaves free
             u8"food,苹果派,4003,apple_pie,6,.6,false",
             u8"smelting,15,265,1,.5",                                   // iron ore to an ingot: the game's IDs
             u8"tool material,EMERALD,3,600,5.,4,12",
             u8"loot add,dungeonChest,264,0,3,3",                        // a loot minimum of none
             u8"item,i,2147483647,t",
             u8"armor,a,14,i,boots,M,ruby\narmor material,M,33,3,8,6,3,10",  // a material defined after it
         }) {
        // Compared with an empty list, and not by its size, so that a failure prints the findings
        // that should not be there.
        EXPECT_EQ(FindingsOfLine(line), std::vector<std::string>{}) << line;
    }
}

// A line and the one finding expected for it, in the form that FindingsOfLine returns, without the
// file's name.
struct SlipCase {
    std::string line;
    std::string finding;  // "3:COLUMN: severity: text" of line 3
};

TEST(CheckerBelief, SlipsAreNamedAtTheirColumnAsNoteOrWarning) {
    // The column is that of the character at fault where there is one, and otherwise the start of
    // the value. In "block,b,600,rock,3.0f" the value starts at 18 and the surplus f is at 21. For
    // " 3.0" the space itself is at 18. The same slip can weigh differently: a space before a
    // decimal is a note, before a whole number an error, because the two readers differ.
    const std::vector<SlipCase> cases = {
        // Forms Java reads: notes that name them (Float.parseFloat takes spaces, a + and an f; Integer.parseInt a +
        // and full-width digits).
        {u8"fuel,263,+1600", u8"3:10: note: Burn time \"+1600\": a + before the number; write 1600"},
        {u8"block,b,600,rock,3.0f,5,0.5,t,,", u8"3:21: note: Hardness X.X \"3.0f\": the letter f after the number; write 3.0"},
        {u8"block,b,600,rock, 3.0,5,0.5,t,,", u8"3:18: note: Hardness X.X \" 3.0\": a space before 3.0"},
        {u8"block,b,600,rock,3.0 ,5,0.5,t,,", u8"3:21: note: Hardness X.X \"3.0 \": a space after 3.0"},
        {u8"item,i,+12,t", u8"3:8: note: Item ID \"+12\": a + before the number; write 12"},
        {u8"item,i,１2,t", u8"3:8: note: Item ID \"１2\": a full-width digit １; write 12"},
        {u8"fuel,263,1６00", u8"3:11: note: Burn time \"1６00\": a full-width digit ６; write 1600"},
        {u8"crafting,蓝宝石镐,264,pickaxe", u8"3:10: warning: Tool name \"蓝宝石镐\": no tool line defines a tool of this name"},
        {u8"armor,a,14,i,boots,M,ruby_1\narmor material,M,33,3,8,6,3,10",
         u8"3:26: note: Worn texture file name \"ruby_1\": the game adds _1 and _2 to this name itself, so the files would be "
         u8"ruby_1_1.png and ruby_1_2.png; is _1 one too many?"},
        // Forms no Java reader takes: errors, in words of their own, for the line is lost.
        {u8"item,i, 600,t", u8"3:8: error: Item ID \" 600\": a space before 600"},
        {u8"fuel,263,1600 ", u8"3:14: error: Burn time \"1600 \": a space after 1600"},
        {u8"fuel,263,1600f", u8"3:14: error: Burn time \"1600f\": the letter f after the number; write 1600"},
        {u8"item,i,600L,t", u8"3:11: error: Item ID \"600L\": the letter L after the number; write 600"},
        {u8"item,i,99999999999999999999,t",
         u8"3:8: error: Item ID \"99999999999999999999\": a whole number goes from -2147483648 to 2147483647"},
        {u8"block,b,600,rock,3,1e+,0.5,t,,", u8"3:20: error: Explosion resistance X.X \"1e+\": expected a decimal, such as 3.0"},
        // Values read, that the game misbehaves with: warnings.
        {u8"block,b,600, rock,3,5,0.5,t,,", u8"3:13: warning: Block material \" rock\": a space before rock"},
        {u8"food,f,15,i,4,0.5,true ", u8"3:23: warning: Dogs may eat it (true or false) \"true \": a space after true"},
        {u8"loot add,dungeonChest,264,-1,3,3", u8"3:27: warning: Lowest count \"-1\": at least 0"},
        {u8"block,b,600,rock,3,5,-0.5,t,,", u8"3:22: warning: Light X.X (0 to 1) \"-0.5\": from 0 to 1"},
        {u8"block,b,600,rock,3,5,1e+1,t,,", u8"3:22: warning: Light X.X (0 to 1) \"1e+1\": from 0 to 1"},
        // Shapes the line splits at: the comma that splits it, and what was meant.
        {u8"block,b,600,rock,5,0,5.0,0.5,t,,",
         u8"3:19: error: kind 1 (block) takes 9 values, but the line has 10: 5,0 looks like a decimal written with a "
         u8"comma: write 5.0"},
        {u8"bno，1，石头", u8"3:4: error: kind 16 (bno) takes 2 values, separated by commas, but full-width commas \"，\" "
                        u8"stand between some of them"},
        {u8"方块,b,600,rock,3,5,0.5,t,,", u8"3:1: error: unknown keyword \"方块\": write block"},
        {u8"11,263,1600", u8"3:1: error: unknown keyword \"11\": write fuel"},
        {u8"Fuel,263,1600", u8"3:1: error: unknown keyword \"Fuel\": write fuel"},
    };
    // A list with one element is expected, so the finding has to match in full and no second one
    // may come with it.
    for (const SlipCase& c : cases) EXPECT_EQ(FindingsOfLine(c.line), std::vector<std::string>{c.finding}) << c.line;
}

TEST(CheckerBelief, TheGamesOwnIds) {
    // No game folder is given here, so it is not known which game will run. An ID that is taken in
    // both games is an error, one that only 1.7.10 takes is a warning, and one that neither the
    // game nor the files know is a note when a line merely names it.
    const std::vector<SlipCase> cases = {
        {u8"block,b,1,rock,3,5,0.5,t,,",
         u8"3:9: error: Block ID \"1\": ID 1 is the game's Stone: the game stops at start-up, the slot is taken"},
        {u8"furnace,f,172,10.0,true,true,a,b,c,d",
         u8"3:11: error: Furnace ID \"172\": ID 172 is the game's Hardened Clay: the game stops at start-up, the slot is taken"},
        {u8"block,b,161,rock,3,5,0.5,t,,",
         u8"3:9: warning: Block ID \"161\": in the game 1.7.10 (not in 1.6.4), ID 161 is its own Leaves: there the slot is taken"},
        {u8"block,b,4096,rock,3,5,0.5,t,,", u8"3:9: error: Block ID \"4096\": block IDs go up to 4095"},
        {u8"block,b,159,rock,3,5,0.5,t,,",
         u8"3:9: error: Block ID \"159\": ID 159 is the game's Stained Clay: the game stops at start-up, the slot is taken"},
        {u8"block,b,175,rock,3,5,0.5,t,,",
         u8"3:9: warning: Block ID \"175\": in the game 1.7.10 (not in 1.6.4), ID 175 is its own Large Flowers: there the slot is taken"},
        {u8"bno,4000,x", u8"3:5: note: Block ID \"4000\": neither the game nor these files have ID 4000; another mod may define it"},
        {u8"ito,5000,x", u8"3:5: note: Item ID \"5000\": neither the game nor these files have ID 5000; another mod may define it"},
    };
    for (const SlipCase& c : cases) EXPECT_EQ(FindingsOfLine(c.line), std::vector<std::string>{c.finding}) << c.line;
    // Renames of what the game or the files define, before or after the definition: nothing.
    for (const char* line : {u8"bno,1,石", u8"ino,264,钻", u8"bto,601,t", u8"ito,2000,x\nitem,i,2000,t",
                             u8"ino,3000,x\nblock,b,3000,rock,3,5,0.5,t,,"})
        EXPECT_EQ(FindingsOfLine(line), std::vector<std::string>{}) << line;
}

TEST(CheckerBelief, NotesChangeNoStatusAndAreCountedApart) {
    Files files;
    // The plus sign gives a note and nothing else, so the status and the totals show what a note
    // does by itself.
    files.byPath["n.qova"] = "fuel,263,+1600\n";
    const Outcome check = LineTool({"--check", "n.qova"}, files);
    EXPECT_EQ(check.status, 0);
    // The count of notes is added to the totals when there are some; the reports of files without
    // notes elsewhere in these tests end after the warnings.
    EXPECT_NE(check.out.find("1 file, 1 line: 0 errors, 0 warnings, 1 note\n"), std::string::npos) << check.out;
    const Outcome explain = LineTool({"--explain", "n.qova"}, files);
    EXPECT_EQ(explain.status, 0);
    // In an explanation a note is marked like the other findings, with its column, here the 10th,
    // where the value begins behind "fuel,263,".
    EXPECT_NE(explain.out.find("  ! note (10): "), std::string::npos) << explain.out;
}

TEST(CheckerBelief, TheGameReadsTheWholeFolder) {
    Files files;
    files.folders.insert("mod");
    // This file names a material and a furnace that only the next one defines, and is in GBK.
    // Checked alone, without its neighbour, it would give two warnings.
    files.byPath["mod/a.qova"] = "tool,t,4001,i,pickaxe,RUBY\nfurnace fuel,熔炉,263,1600\nitem,i,4002,t\n";
    // In UTF-8, with the missing definitions, an item ID that the first file has already taken,
    // and a last line whose values are no numbers. That error tells whether findings of a file
    // that was not asked for leak into the report.
    files.byPath["mod/b.qova"] = u8"tool material,RUBY,2,500,7.0,3,10\nfurnace,熔炉,601,10.0,true,true,a,b,c,d\nitem,j,4002,t\nfuel,x,y\n";
    files.byPath["mod/c.qova.txt"] = "fuel,263,1600\n";
    files.byPath["mod/notes.txt"] = "only words here\n";
    // One file of the folder: the other's definitions count, and the other's own findings are not reported.
    const Outcome one = LineTool({"--check", "mod/a.qova"}, files);
    // Status 0 although the neighbour has errors: its lines are read for what they define and then
    // left out of findings, totals and status.
    EXPECT_EQ(one.status, 0) << one.out;
    EXPECT_EQ(one.out, kNoGameFolder + "mod/a.qova: 3 lines read as code page 936 (GBK)\n1 file, 3 lines: 0 errors, 0 warnings\n");
    // The second file sees the first's item ID.
    const Outcome other = LineTool({"--check", "mod/b.qova"}, files);
    // First and second follow the order of the files by name, also when only the second is
    // checked. So the finding is here and not in the report on a.qova.
    EXPECT_NE(other.out.find(u8"mod/b.qova:3:8: error: Item ID \"4002\" is defined a second time; first at mod/a.qova:3"),
              std::string::npos) << other.out;
    // a.qova is GBK and b.qova UTF-8, and the game reads both in one encoding: the file of the fewer says so, on
    // its first line with Chinese text.
    EXPECT_NE(other.out.find("mod/b.qova:2:9: warning: files with Chinese text in two encodings, but the game reads every "
                             "definition file in one, and garbles the other's from here: mod/b.qova in UTF-8, the other 1 file in code page 936 (GBK); save "
                             "mod/b.qova in code page 936 (GBK)\n"),
              std::string::npos) << other.out;
    // The folder: a text file the game will not read is named when it holds definition lines.
    const Outcome folder = LineTool({"--check", "mod"}, files);
    // The file is named by its first line and with the name it should have. The other text file
    // holds no definition lines and must not be mentioned.
    EXPECT_NE(folder.out.find("mod/c.qova.txt:1:1: note: this file holds definition lines, but the game reads only .qova "
                              "files: rename it c.qova\n"),
              std::string::npos) << folder.out;
    EXPECT_EQ(folder.out.find("notes.txt"), std::string::npos) << folder.out;
    // Three lines and four lines; the two text files are not in the sum.
    EXPECT_NE(folder.out.find("2 files, 7 lines:"), std::string::npos) << folder.out;
}

}  // namespace

namespace {

std::string Zip(const std::vector<std::string>& names) { return TestZip(names); }

// A game folder as a player has it: the mod's zip, a resource pack as a zip and one as a folder, songs.
Files GameFolder(const std::string& lines) {
    Files files;
    // The folders are listed one by one, since the memory file system keeps them apart from the
    // files. The pack that is a folder needs the whole path down to the one with its textures.
    for (const char* folder : {"game", "game/qova", "game/mods", "game/resourcepacks", "game/resourcepacks/Folder Pack",
                               "game/resourcepacks/Folder Pack/assets/qova/textures/items", "game/assets/records"})
        files.folders.insert(folder);
    // The names are chosen so that some lookups fail: Ruby.png has a capital, and the armour has
    // the layer _1 but no _2. The entry below assets/other serves the value other:thing, in which
    // the part before the colon names another mod's folder.
    files.byPath["game/mods/QOVA v1.2.zip"] =
        Zip({"assets/qova/textures/blocks/ruby_block.png", "assets/qova/textures/items/Ruby.png",
             "assets/qova/textures/armor/ruby_1.png", "assets/qova/textures/items/pickaxe.png",
             "assets/other/textures/items/thing.png"});
    // No zip at all, on purpose. Had the program opened it, the report would hold a note about it,
    // and the exact comparison below would fail.
    files.byPath["game/mods/otherMod.jar"] = "not looked at";
    files.byPath["game/resourcepacks/Pack.zip"] = Zip({"assets/qova/textures/blocks/furnace_side.png"});
    files.byPath["game/resourcepacks/Folder Pack/assets/qova/textures/items/Apple_Pie.png"] = "";
    files.byPath["game/assets/records/good.ogg"] = "";
    // Both packs are enabled, in this order, and the reports name them in the same order. Tests
    // change or remove this file to see what a pack counts for that is not enabled.
    files.byPath["game/options.txt"] = "lang:zh_CN\nresourcePacks:[\"Pack.zip\",\"Folder Pack\"]\n";
    files.byPath["game/qova/mod.qova"] = lines;
    return files;
}

const std::string kModLines =
    u8"tool material,RUBY,2,500,7.0,3,10\n"
    u8"block,b,600,rock,3,5,0.5,ruby_block,,\n"
    u8"item,i,4000,ruby\n"
    u8"tool,t,4001,pickaxe.png,pickaxe,RUBY\n"
    u8"armor,a,4002,pickaxe,helm,RUBY,ruby\n"
    u8"food,f,4003,apple_pie,6,0.6,false\n"
    u8"record,4004,good,other:thing\n"
    u8"record,4005,bad,pickaxe\n"
    u8"furnace,炉,601,10.0,true,true,furnace_side,furnace_side,furnace_side,furnace_side\n"
    u8"block,b2,1,rock,3,5,0.5,ruby_block,,\n"
    u8"block,b3,5000,rock,3,5,0.5,ruby_block,,\n"
    u8"bno,4444,x\n"
    u8"armor,a2,4006,pickaxe,helm,RUBY,ruby_1\n"
    u8"armor material,RUBY,33,3,8,6,3,10\n"
    u8"armor,a3,4007,pickaxe,legs,RUBY,ruby\n";  // leggings wear the _2 layer; the helmet above, the _1 alone

TEST(GameFolder, EveryMissingOrMisnamedFileAndTakenIdIsNamedAndNothingElse) {
    Files files = GameFolder(kModLines);
    const Outcome found = LineTool({"--check", "game/qova"}, files);
    EXPECT_EQ(found.status, 1);
    // The places that are searched, as the report lists them: the mod's zip first, then the packs
    // in the order of options.txt. The text comes back in each finding about a file that was not
    // found.
    const std::string where = "mods/QOVA v1.2.zip, resourcepacks/Pack.zip, resourcepacks/Folder Pack";
    EXPECT_EQ(found.out,
              "game folder game: textures looked up in " + where + "; songs in game/assets/records\n"
              "note: no version jar (versions/1.7.10/1.7.10.jar or versions/1.6.4/1.6.4.jar): the game's own textures "
              "(minecraft:NAME) are not looked up\n"
              u8"game/qova/mod.qova:3:13: warning: Texture file name \"ruby\": the game looks for assets/qova/textures/items/ruby.png, "
              u8"but mods/QOVA v1.2.zip holds assets/qova/textures/items/Ruby.png, in other capitals\n"
              u8"game/qova/mod.qova:4:13: warning: Icon texture file name \"pickaxe.png\": the game looks for "
              u8"assets/qova/textures/items/pickaxe.png.png in " + where + u8", and it is not there; "
              u8"assets/qova/textures/items/pickaxe.png is there\n"
              u8"game/qova/mod.qova:6:13: note: Texture file name \"apple_pie\": the game looks for "
              u8"assets/qova/textures/items/apple_pie.png, but resourcepacks/Folder Pack holds "
              u8"assets/qova/textures/items/Apple_Pie.png, in other capitals\n"
              u8"game/qova/mod.qova:8:13: warning: Song name \"bad\": the game looks for bad.ogg in assets/records, and it is "
              u8"not there\n"
              u8"game/qova/mod.qova:9:9: warning: Furnace name \"炉\": the game looks for assets/qova/textures/gui/炉.png in " +
                  where + u8", and it is not there\n"
              u8"game/qova/mod.qova:10:10: error: Block ID \"1\": ID 1 is the game's Stone: the game stops at start-up, the "
              u8"slot is taken\n"
              u8"game/qova/mod.qova:11:10: error: Block ID \"5000\": block IDs go up to 4095\n"
              u8"game/qova/mod.qova:12:5: note: Block ID \"4444\": neither the game nor these files have ID 4444; another mod "
              u8"may define it\n"
              u8"game/qova/mod.qova:13:33: warning: Worn texture file name \"ruby_1\": the game looks for "
              u8"assets/qova/textures/armor/ruby_1_1.png in " + where + u8", and it is not there; "
              u8"assets/qova/textures/armor/ruby_1.png is there\n"
              u8"game/qova/mod.qova:13:37: note: Worn texture file name \"ruby_1\": the game adds _1 and _2 to this name itself, "
              u8"so the files would be ruby_1_1.png and ruby_1_2.png; is _1 one too many?\n"
              u8"game/qova/mod.qova:15:33: warning: Worn texture file name \"ruby\": the game looks for "
              u8"assets/qova/textures/armor/ruby_2.png in " + where + u8", and it is not there\n"
              u8"game/qova/mod.qova: 15 lines read as UTF-8\n"
              u8"1 file, 15 lines: 2 errors, 6 warnings, 3 notes\n");

    // The same lines outside a game folder: only what the IDs say.
    files.byPath["elsewhere/mod.qova"] = kModLines;
    files.folders.insert("elsewhere");
    // Nothing above this folder looks like a game folder, so files cannot be looked up. The
    // findings about IDs need no folder and stay.
    const Outcome outside = LineTool({"--check", "elsewhere/mod.qova"}, files);
    EXPECT_EQ(outside.out.find("looks for"), std::string::npos) << outside.out;
    EXPECT_NE(outside.out.find("ID 1 is the game's Stone"), std::string::npos) << outside.out;
    EXPECT_NE(outside.out.find("note: no game folder"), std::string::npos) << outside.out;
    // Named with --game, the folder is used wherever the files are.
    const Outcome named = LineTool({"--game", "game", "--check", "elsewhere/mod.qova"}, files);
    EXPECT_EQ(named.out.find("note: no game folder"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("elsewhere/mod.qova:8:13: warning:"), std::string::npos) << named.out;
}

// Resource packs count as options.txt enables them, and the game's own textures are in its version jar.
TEST(GameFolder, OnlyThePacksOptionsEnablesAndTheGamesOwnTextures) {
    // Each line has its texture in another place: the zipped pack, the pack that is a folder, the
    // game's version jar, and nowhere at all. Which of them is found then depends only on the
    // options and the jar of each case.
    const std::string lines = u8"block,b,600,rock,3,5,0.5,furnace_side,,\n"           // in Pack.zip
                              u8"item,i,4000,Apple_Pie\n"                              // in Folder Pack
                              u8"block,m,601,rock,3,5,0.5,minecraft:stonebrick_mossy,,\n"  // the game's own
                              u8"block,n,602,rock,3,5,0.5,minecraft:no_such_block,,\n";
    struct Case {
        const char* name;
        std::string options;  // none: no options.txt
        bool jar;
        std::vector<std::string> findings;  // after "game/qova/mod.qova:"
    };
    // A texture that lies in a pack that is not enabled is not simply missing. The finding says
    // where it is, so the player can switch the pack on instead of looking for the file.
    const std::string notEnabled = "1:26: warning: Texture file name \"furnace_side\": the game looks for "
                                   "assets/qova/textures/blocks/furnace_side.png; it is in resourcepacks/Pack.zip, which "
                                   "options.txt does not enable";
    const std::string folderNotEnabled = "2:13: warning: Texture file name \"Apple_Pie\": the game looks for "
                                         "assets/qova/textures/items/Apple_Pie.png; it is in resourcepacks/Folder Pack, which "
                                         "options.txt does not enable";
    // The list of places changes with each case, so the text is built from it. It contains what
    // was really searched: a pack that is not enabled does not appear, and the version jar does
    // once it is there.
    const auto missing = [](const std::string& where) {
        return "4:26: warning: Texture file name \"minecraft:no_such_block\": the game looks for "
               "assets/minecraft/textures/blocks/no_such_block.png in " + where + ", and it is not there";
    };
    for (const Case& c : {
             Case{"both enabled, with the version jar", "resourcePacks:[\"Folder Pack\",\"Pack.zip\"]", true,
                  {missing("mods/QOVA v1.2.zip, resourcepacks/Folder Pack, resourcepacks/Pack.zip, versions/1.7.10/1.7.10.jar")}},
             Case{"one enabled", "lang:en_US\r\nresourcePacks:[\"Pack.zip\"]\r\n", true,
                  {folderNotEnabled, missing("mods/QOVA v1.2.zip, resourcepacks/Pack.zip, versions/1.7.10/1.7.10.jar")}},
             Case{"no such line: none, as the game", "lang:en_US\n", true,
                  {notEnabled, folderNotEnabled, missing("mods/QOVA v1.2.zip, versions/1.7.10/1.7.10.jar")}},
             Case{"no options.txt, no version jar: the game's textures unseen", "", false, {notEnabled, folderNotEnabled}},
         }) {
        SCOPED_TRACE(c.name);
        Files files = GameFolder(lines);
        // An empty text in the case means that there is no options.txt, which is not the same as
        // an empty file, so the entry is removed. No pack is enabled then.
        if (c.options.empty()) files.byPath.erase("game/options.txt");
        else files.byPath["game/options.txt"] = c.options;
        if (c.jar) {
            files.folders.insert("game/versions");
            files.folders.insert("game/versions/1.7.10");
            files.byPath["game/versions/1.7.10/1.7.10.jar"] = Zip({"assets/minecraft/textures/blocks/stonebrick_mossy.png"});
        }
        const Outcome check = LineTool({"--check", "game/qova"}, files);
        std::vector<std::string> findings;
        for (std::size_t at = check.out.find("game/qova/mod.qova:"); at != std::string::npos;
             at = check.out.find("game/qova/mod.qova:", at + 1)) {
            // The prefix game/qova/mod.qova: is 19 characters long and is cut off, as is the line
            // end. What is left starts with the line number, or with a space for the closing line,
            // which is skipped.
            const std::string row = check.out.substr(at + 19, check.out.find('\n', at) - at - 19);
            if (row.rfind(" ", 0) != 0) findings.push_back(row);
        }
        EXPECT_EQ(findings, c.findings) << check.out;
        const std::string unseen = "note: no version jar (versions/1.7.10/1.7.10.jar or versions/1.6.4/1.6.4.jar)";
        // The note has to appear exactly when there is no jar. It tells the reader why nothing is
        // said about the game's own textures.
        EXPECT_EQ(check.out.find(unseen) != std::string::npos, !c.jar) << check.out;
    }
}

// The game its versions folder starts decides which of the game's IDs are its own: a block on 174 (1.7.10's
// packed ice) stops a 1.7.10 game, is free in a 1.6.4 one, and is a warning where both or neither are there.
TEST(GameFolder, TheGameTheVersionsFolderStartsDecidesItsOwnIds) {
    const std::string lines = "block,b,174,rock,3,5,0.5,t,,\nbto,175,t\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> versions;  // folder, its NAME.json
        std::vector<std::string> findings;                          // after "game/qova/mod.qova:"
    };
    const std::string takenIn17 = "1:9: warning: Block ID \"174\": in the game 1.7.10 (not in 1.6.4), ID 174 is its own Packed Ice";
    const std::string taken = "1:9: error: Block ID \"174\": ID 174 is the game's Packed Ice: the game stops at start-up";
    // An installed mod loader has a folder and an id of its own, and says in inheritsFrom which
    // game it builds on. The program has to follow that entry, as the folder's name is free text.
    // The further entries are there so that it has to pick the right one among several.
    const std::string forge17 = R"({"id": "1.7.10-Forge10.13.4.1614-1.7.10", "inheritsFrom": "1.7.10", "libraries": [{"name": "x"}]})";
    // The cases go from no knowledge to certainty. With no version, with both, or with a file that
    // cannot be read, the block gets the careful warning. With 1.7.10 alone, directly or through a
    // loader, it is an error, and with 1.6.4 alone, named by id or by the jar entry, it is
    // nothing.
    const std::vector<Case> cases = {
        {"none", {}, {takenIn17}},
        {"1.7.10 alone", {{"1.7.10", R"({"id": "1.7.10", "assetIndex": {"id": "1.7.10"}})"}}, {taken}},
        {"Forge on 1.7.10", {{"1.7.10-Forge10.13.4.1614-1.7.10", forge17}}, {taken}},
        {"an old launcher's folder by its jar", {{"Forge164", R"({"id": "Forge164", "jar": "1.6.4"})"}}, {}},
        {"1.6.4 alone", {{"1.6.4", R"({"id": "1.6.4"})"}}, {}},
        {"both", {{"1.6.4", R"({"id": "1.6.4"})"}, {"1.7.10", R"({"id": "1.7.10"})"}}, {takenIn17}},
        {"a file that is no version's", {{"broken", "{not json"}}, {takenIn17}},
    };
    for (const Case& c : cases) {
        Files files = GameFolder(lines);
        files.folders.insert("game/versions");
        for (const auto& [folder, json] : c.versions) {
            files.folders.insert("game/versions/" + folder);
            // The description lies in the folder under the folder's own name, so both parts of the
            // path come from the same string.
            files.byPath["game/versions/" + folder + "/" + folder + ".json"] = json;
        }
        const Outcome out = LineTool({"--check", "game/qova"}, files);
        std::vector<std::string> found;
        for (std::size_t at = out.out.find("game/qova/mod.qova:"); at != std::string::npos;
             at = out.out.find("game/qova/mod.qova:", at + 1)) {
            const std::size_t end = out.out.find('\n', at);
            const std::string finding = out.out.substr(at + 19, end - at - 19);
            // Only what the IDs say: the texture's own findings are another test's.
            if (finding.rfind("1:9:", 0) == 0) found.push_back(finding);
        }
        // The sizes must agree before the loop below reads both lists by the same index; the
        // texture finding on this line was already filtered out by its column.
        ASSERT_EQ(found.size(), c.findings.size()) << c.name << "\n" << out.out;
        // Only the start is compared, so the cases need not repeat the advice at the end of the
        // message.
        for (std::size_t k = 0; k < found.size(); ++k) EXPECT_EQ(found[k].rfind(c.findings[k], 0), 0u) << c.name << "\n" << out.out;
        // Renamed, 175 is the game's own block where 1.7.10 may be there, another mod's where only 1.6.4 is.
        EXPECT_EQ(out.out.find("2:5: note: Block ID \"175\": neither the game") != std::string::npos,
                  c.findings.empty()) << c.name << "\n" << out.out;
    }
}

// The game's blocks and items are named in Chinese from the game folder's own lang file (named by its asset
// index, kept by its hash), in findings and --explain alike; English keeps the names the game shows, and a
// reader of Chinese is told once when the lang file is not there.
TEST(GameFolder, TheGamesThingsAreNamedInTheReadersLanguage) {
    Files files = GameFolder(u8"block,b,174,rock,3,5,0.5,t,,\nino,264,宝石\n");
    // The game stores such files under their hash, in a folder named by its first two characters,
    // here 3a. The two constants are built from one value so that index and file cannot disagree.
    const std::string hash = "3ab1e2bfeaf3c4fa5d1a3adb12b8db6f5a4b3c2d", object = "game/assets/objects/3a/" + hash;
    for (const char* folder : {"game/assets", "game/assets/indexes", "game/assets/objects", "game/assets/objects/3a"})
        files.folders.insert(folder);
    // The index leads from the file's name to its hash. The raw string is interrupted to put the
    // hash in, since nothing is replaced inside it.
    files.byPath["game/assets/indexes/1.7.10.json"] = R"({"objects": {"minecraft/lang/zh_CN.lang": {"hash": ")" + hash + R"(", "size": 60}}})";
    files.byPath[object] = u8"tile.icePacked.name=浮冰\nitem.diamond.name=钻石\n";
    struct Case {
        const char* what;
        bool chinese, withObject;
        std::vector<std::string> check, explain;  // what --check and --explain say of them
    };
    const std::string missing = u8"note: 没有 assets/objects/3a/" + hash + u8"（资源索引里的中文语言文件）：游戏里的方块和物品用英文名\n";
    // The three rows differ in the reader's language and in whether the file is there. In the last
    // one the names fall back to English inside Chinese sentences, and the note says which file
    // was expected.
    const Case cases[] = {
        {"in Chinese", true, true, {u8"ID 174 是游戏自己的 浮冰："}, {u8"1. 物品ID：264（钻石）"}},
        {"in English", false, true, {"ID 174 is its own Packed Ice:"}, {"1. Item ID: 264 (Diamond)"}},
        {"in Chinese, the lang file missing", true, false, {missing, u8"ID 174 是游戏自己的 Packed Ice："}, {u8"1. 物品ID：264（Diamond）"}},
    };
    for (const Case& c : cases) {
        // A copy for each case, so that the file removed for one is there again for the next. The
        // edges point to this copy, which lives until the end of the round.
        Files those = files;
        if (!c.withObject) those.byPath.erase(object);
        const Outcome check = RunWith({"--check", "game/qova"}, those.Edges(Encoding::Utf8, c.chinese));
        for (const std::string& said : c.check) EXPECT_NE(check.out.find(said), std::string::npos) << c.what << "\n" << check.out;
        // The note appears exactly in the case without the file. It must not bother the English
        // reader, who gets English names anyway.
        EXPECT_EQ(check.out.find(u8"资源索引") == std::string::npos, c.withObject) << c.what << "\n" << check.out;
        const Outcome explain = RunWith({"--explain", "game/qova/mod.qova"}, those.Edges(Encoding::Utf8, c.chinese));
        for (const std::string& said : c.explain) EXPECT_NE(explain.out.find(said), std::string::npos) << c.what << "\n" << explain.out;
    }
}

TEST(GameFolder, WithoutTheModsZipNoTextureIsLookedUpAndBrokenZipsAreNamed) {
    Files files = GameFolder(kModLines);
    files.byPath.erase("game/mods/QOVA v1.2.zip");
    // The name makes it a candidate for the mod's zip and the first bytes look like one, but the
    // rest is missing. It must be reported and then passed over, without ending the run.
    files.byPath["game/mods/qova-broken.jar"] = "PK\x03\x04 cut short";
    // The name inside holds two bytes that are no UTF-8, as older programs wrote them. This pack
    // is not in the list of options.txt.
    files.byPath["game/resourcepacks/Old.zip"] = Zip({"assets/qova/textures/items/\xC0\xFA.png"});
    const Outcome outcome = LineTool({"--check", "game/qova/mod.qova"}, files);
    EXPECT_NE(outcome.out.find("mods/qova-broken.jar: note: not read: it is not a zip\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("note: game folder game: no mod zip"), std::string::npos) << outcome.out;
    // Resource packs are read only beside the mod's zip.
    EXPECT_EQ(outcome.out.find("Old.zip"), std::string::npos) << outcome.out;
    // With a readable zip of the mod the packs are looked at again, also the one that is not
    // enabled, and now its odd name is reported. Compared with the run before, only this file was
    // added.
    files.byPath["game/mods/QOVA.zip"] = Zip({"assets/qova/textures/blocks/ruby_block.png"});
    const Outcome named = LineTool({"--check", "game/qova/mod.qova"}, files);
    EXPECT_NE(named.out.find("resourcepacks/Old.zip: note: a name inside it is not UTF-8"), std::string::npos) << named.out;
    EXPECT_EQ(outcome.out.find("textures/items"), std::string::npos) << outcome.out;
    // Songs lie as loose files in the game folder and do not depend on the mod's zip, so their
    // lookup goes on when that of the textures is off.
    EXPECT_NE(outcome.out.find("bad.ogg"), std::string::npos) << outcome.out;  // songs are still looked up
}

}  // namespace
