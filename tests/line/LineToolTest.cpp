// zentavo-line as a whole, but for its streams: arguments and files in,
// the bytes of standard output and standard error and the status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "LineTool.h"

namespace {

// Plain literals are code page 936 bytes in this build; u8 literals stay UTF-8.
const std::string kDiamondUtf8 = u8"钻石";
const std::string kDiamondGbk = "钻石";

struct Files {
    std::map<std::string, std::string> byPath;
    LineToolEdges Edges(bool argumentsAlwaysUtf8 = false) const {
        LineToolEdges edges;
        edges.argumentsAlwaysUtf8 = argumentsAlwaysUtf8;
        edges.readFile = [this](const std::string& path, std::string& bytes) {
            auto found = byPath.find(path);
            if (found == byPath.end()) return false;
            bytes = found->second;
            return true;
        };
        return edges;
    }
};

LineToolResult LineTool(const std::vector<std::string>& args, const Files& files = {}) {
    return RunLineTool(args, files.Edges());
}

struct LineCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PrintsTheLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PrintsTheLine, ByteForByte) {
    const LineToolResult result = LineTool(GetParam().args);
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
        LineCase{"RenameInUtf8", {"ino", "264", kDiamondUtf8}, "ino,264," + kDiamondUtf8 + "\n"},
        LineCase{"RenameInGbk", {"--encoding", "gbk", "ino", "264", kDiamondGbk},
                 "\x69\x6E\x6F\x2C\x32\x36\x34\x2C\xD7\xEA\xCA\xAF\n"},
        LineCase{"KindByNumber", {"11", "263", "1600"}, "fuel,263,1600\n"},
        LineCase{"KindByCaptionInUtf8", {u8"普通燃料", "263", "1600"}, "fuel,263,1600\n"},
        LineCase{"KindByCaptionInGbk", {"--encoding", "gbk", "普通燃料", "263", "1600"}, "fuel,263,1600\n"},
        LineCase{"FewerValuesLeaveEmptyFields", {"item"}, "item,,,\n"},
        LineCase{"ValuesStayAsTyped", {"fuel", " 280", "1,600 "}, "fuel, 280,1,600 \n"},
        LineCase{"ValuesMayLookLikeOptions", {"worldgen", "14", "-1", "--list", "", "", "-1"},
                 "worldgen,14,-1,--list,,,-1\n"},
        LineCase{"DoubleDashEndsOptions", {"--", "bto", "1", "x"}, "bto,1,x\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // part of standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class RefusesWithStatusTwo : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RefusesWithStatusTwo, AndPrintsNoLine) {
    const LineToolResult result = LineTool(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusesWithStatusTwo,
    ::testing::Values(
        ErrorCase{"NoArguments", {}, "no kind given"},
        ErrorCase{"UnknownKind", {"blocks", "x"}, "unknown kind \"blocks\""},
        ErrorCase{"KindZero", {"0"}, "unknown kind \"0\""},
        ErrorCase{"KindTwentyThree", {"23"}, "unknown kind \"23\""},
        ErrorCase{"TooManyValues", {"fuel", "1", "2", "3"},
                  u8"kind 11 (fuel, 普通燃料) takes 2 values, but 3 were given"},
        ErrorCase{"CharacterWithoutGbkForm", {"ino", "264", u8"a😀"},
                  u8"argument 3: the character \"😀\" (U+1F600) has no form in code page 936"},
        ErrorCase{"NotUtf8", {"ino", "264", "\xFF"}, "argument 3: byte 0xFF is not UTF-8 text"},
        ErrorCase{"NotGbk", {"--encoding", "gbk", "ino", "\x81"}, "argument 4: byte 0x81 at offset 0 is not code page 936"},
        ErrorCase{"UnknownEncoding", {"--encoding", "latin1", "item"}, "unknown encoding \"latin1\""},
        ErrorCase{"UnknownOption", {"--verbose", "item"}, "unknown option --verbose"},
        ErrorCase{"OptionWithoutValue", {"--describe"}, "--describe needs a value"},
        ErrorCase{"TwoThingsAtOnce", {"--list", "item"}, "give one of KIND, --list, --describe or --batch"},
        ErrorCase{"MissingFile", {"--batch", "absent.tsv"}, "cannot read \"absent.tsv\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZentavoLine, ListShowsEveryKindInBothEncodings) {
    const LineToolResult utf8 = LineTool({"--list"});
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(std::count(utf8.out.begin(), utf8.out.end(), '\n'), 22);
    EXPECT_EQ(utf8.out.substr(0, utf8.out.find('\n') + 1),
              u8"1\tblock\t方块\t9\t方块名字\t方块ID\t方块材质\t硬度 X.X\t爆炸抗性 X.X\t光强 X.X（0到1之间）\t材质文件名\t"
              u8"破坏掉落数量（可选）\t掉落的id（可选）\n");
    EXPECT_NE(utf8.out.find(u8"\n22\tito\t物品贴图重定义\t2\t物品ID\t新的贴图名字\n"), std::string::npos);

    const LineToolResult gbk = LineTool({"--encoding", "gbk", "--list"});
    EXPECT_NE(gbk.out.find("\n20\tino\t物品名字重定义\t2\t物品ID\t新的名字\n"), std::string::npos);
}

TEST(ZentavoLine, DescribeShowsLabelsAndHelp) {
    const LineToolResult result = LineTool({"--describe", "shapeless crafting"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, u8"kind 14: shapeless crafting (模糊新合成公式), 3 values\n"
                          u8"  1. 公式列表(直接用物品ID来写)\n"
                          u8"  2. 产品ID\n"
                          u8"  3. 产品数量\n"
                          u8"帮助：\n  公式列表用-连接,范例 书\n    334-339-339-339\n");
    EXPECT_EQ(LineTool({"--encoding", "gbk", "--describe", "16"}).out,
              "kind 16: bno (方块名字重定义), 2 values\n  1. 方块ID\n  2. 新的名字\n帮助：\n  修改在游戏中已存在的方块名字\n");
}

TEST(ZentavoLine, HelpGoesToStandardOutput) {
    const LineToolResult result = LineTool({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage:", 0), 0u);
    EXPECT_NE(result.out.find(u8"方块"), std::string::npos);
}

TEST(ZentavoLine, BatchPrintsOneLinePerRow) {
    Files files;
    files.byPath["defs.tsv"] =
        u8"\xEF\xBB\xBF# kind\tvalues\n"
        u8"block\tRuby Block\t600\trock\t3.0\t5.0\t0.5\truby_block\n"
        u8"\n"
        u8"20\t264\t钻石\r\n"
        u8"普通燃料\t263\t1600\t\t\t\n"
        u8"item\t\t\t";
    const LineToolResult result = LineTool({"--batch", "defs.tsv"}, files);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, u8"block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,\n"
                          u8"ino,264,钻石\n"
                          u8"fuel,263,1600\n"
                          u8"item,,,\n");

    files.byPath["-"] = "bno\t1\t石头\n";
    EXPECT_EQ(LineTool({"--encoding", "gbk", "--batch", "-"}, files).out, "bno,1,石头\n");
}

TEST(ZentavoLine, ABadRowInTheMiddleLeavesStandardOutputEmpty) {
    Files files;
    files.byPath["utf8.tsv"] = u8"item\ta\tb\tc\n"
                               u8"fuel\t1\t2\t3\n"          // row 2: too many values
                               u8"ino\t264\t钻石\n"
                               u8"blok\tx\n"                // row 4: unknown kind
                               u8"ino\t264\t😀\n"           // row 5: no code page 936 form
                               u8"bto\t1\t2\n";
    const LineToolResult result = LineTool({"--batch", "utf8.tsv"}, files);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("row 2: kind 11"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("unknown kind \"blok\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("row 5: the character"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("row 1"), std::string::npos);
    EXPECT_EQ(result.err.find("row 3"), std::string::npos);

    files.byPath["gbk.tsv"] = "ino\t264\t钻石\nino\t264\t\x81\nbto\t1\t2\n";
    const LineToolResult gbk = LineTool({"--encoding", "gbk", "--batch", "gbk.tsv"}, files);
    EXPECT_EQ(gbk.status, 2);
    EXPECT_EQ(gbk.out, "");
    EXPECT_NE(gbk.err.find("row 2: byte 0x81"), std::string::npos) << gbk.err;
}

TEST(ZentavoLine, ArgumentsFromWindowsAreUtf8EvenInGbkMode) {
    Files files;
    const LineToolResult result =
        RunLineTool({"--encoding", "gbk", u8"物品名字重定义", "264", kDiamondUtf8}, files.Edges(true));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "ino,264," + kDiamondGbk + "\n");
}

}  // namespace
