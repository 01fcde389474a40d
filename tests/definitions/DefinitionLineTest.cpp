/*
 * Checks how a kind number and its slot values become one definition line: the keyword, then the
 * slots that kind uses, joined by commas, with each value's bytes untouched. Most tests go through
 * Compose, which places the values by position with Slots and turns a missing line into a test
 * failure. The test for numbers outside the kinds calls ComposeDefinitionLine directly, because
 * there an empty result is the right one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionLine.h"

namespace {

// Slots beyond the given values stay empty views, so a short list is fine; a list longer than the
// slots would write past their end. The views don't own their characters, which must outlive the
// returned slots.
SlotValues Slots(const std::vector<std::string_view>& values) {
    SlotValues slots{};
    for (std::size_t i = 0; i < values.size(); ++i) slots[i] = values[i];
    return slots;
}

// With no line, the expectation fails and a marker text comes back, so a caller's comparison fails
// too instead of reading an empty optional.
std::string Compose(int kind, const std::vector<std::string_view>& values) {
    auto line = ComposeDefinitionLine(kind, Slots(values));
    EXPECT_TRUE(line.has_value()) << "kind " << kind;
    return line.value_or("<no line>");
}

TEST(ComposeDefinitionLine, WorkedExamples) {
    // Ten values go in and nine come out: the tenth is the remark, which stays out of the line.
    // The two empty optional slots still leave their commas at the end.
    const std::string block = Compose(EntryKind::Block, {"Ruby Block", "600", "rock", "3.0", "5.0", "0.5", "ruby_block", "", "", "first test"});
    EXPECT_EQ(block, "block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,");
    EXPECT_EQ(block.size(), 50u);

    const std::string crafting =
        Compose(EntryKind::CustomCrafting, {"' ws'-'w s'-' ws'", "w=280 s=287", "500", "1", "x", "y", "z", "u", "v", "remark"});
    EXPECT_EQ(crafting, "custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1");
    EXPECT_EQ(crafting.size(), 51u);

    const std::string rename = Compose(EntryKind::ItemRename, {"264", "钻石"});
    // Written as bytes so that the name is pinned to code page 936: eight ASCII bytes for
    // "ino,264," and two for each of the two characters make 12.
    EXPECT_EQ(rename, std::string("\x69\x6E\x6F\x2C\x32\x36\x34\x2C\xD7\xEA\xCA\xAF", 12));
}

struct LineCase {
    const char* name;
    int kind;
    std::vector<std::string_view> values;
    std::string line;
};

// GoogleTest calls this to print a case, so a failure shows its name rather than the raw bytes of
// the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ComposeCase : public ::testing::TestWithParam<LineCase> {};

TEST_P(ComposeCase, GivesTheLineByteForByte) {
    EXPECT_EQ(Compose(GetParam().kind, GetParam().values), GetParam().line);
}

// Nothing is quoted or escaped: the fuel value "1,600" makes a line that reads back as three
// fields, not two.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ComposeCase,
    ::testing::Values(
        LineCase{"EmptySlotsGiveOnlyCommas", EntryKind::Item, {}, "item,,,"},
        LineCase{"CommaInsideAValueIsKept", EntryKind::Fuel, {"280", "1,600"}, "fuel,280,1,600"},
        LineCase{"NoLineBreakAtTheEnd", EntryKind::Fuel, {"263", "1600"}, "fuel,263,1600"},
        LineCase{"SpacesAroundAndAloneAreKept", EntryKind::BlockRename, {"  1 ", "   "}, "bno,  1 ,   "},
        LineCase{"TwoWordKeywordHasOneSpace", EntryKind::ToolMaterial, {"RUBY", "2", "500", "7.0", "3", "10"},
                 "tool material,RUBY,2,500,7.0,3,10"},
        LineCase{"QuotesAndCaseStayAsTyped", EntryKind::Food, {"\"Pie\"", "7", "pie", "4", "0.3", "TRUE"},
                 "food,\"Pie\",7,pie,4,0.3,TRUE"},
        LineCase{"SlotsAboveCountAndRemarkNeverReachTheLine", EntryKind::ItemRetexture,
                 {"264", "gem", "3", "4", "5", "6", "7", "8", "9", "remark"}, "ito,264,gem"},
        LineCase{"NineSlotsOfAFurnace", EntryKind::Furnace, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                 "furnace,a,b,c,d,e,f,g,h,i"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeDefinitionLine, EveryKindIsKeywordThenItsSlots) {
    const std::vector<std::string_view> values = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"};
    for (const KindSpec& row : KindCatalogue) {
        std::string want = row.keyword;
        for (int k = 0; k < row.slotCount; ++k) want += "," + std::string(values[k]);
        EXPECT_EQ(Compose(row.kind, values), want);
    }
}

TEST(ComposeDefinitionLine, NoLineOutsideOneToTwentyTwo) {
    for (int kind : {0, 23, -1, -100, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(ComposeDefinitionLine(kind, Slots({"a", "b"})).has_value()) << kind;
}

TEST(ComposeDefinitionLine, EveryByteOfALongValueArrives) {
    // All 255 non-NUL byte values, repeated past any fixed buffer size.
    std::string value;
    // One pass over the bytes gives 255 of them, so the value is 300 * 255 = 76500 bytes long,
    // with commas and line ends among them.
    for (int i = 0; i < 300; ++i)
        for (int b = 1; b < 256; ++b) value.push_back(static_cast<char>(b));
    const std::string line = Compose(EntryKind::Fuel, {value, value});
    EXPECT_EQ(line, "fuel," + value + "," + value);
}

}  // namespace
