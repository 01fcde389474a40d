// Lines read back: the composer's inverse, and the findings of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionLine.h"
#include "DefinitionReader.h"

namespace {

// Values that must come back as they went in: anything without a comma or a line end.
const std::vector<std::string> kAwkwardValues = {
    "", " ", "  two  spaces ", "钻石", "#", "# not a comment", "a;b", "'quoted'", "\"", "1r3", "-1",
    std::string(5000, 'x') + "石", "\t", "é", "（全角）", "tool material",
};

// Each kind is tried once with each awkward value in its first slot. Stepping by 3 through the 16
// values, which shares no factor with 16, gives the ten slots ten different values: starting at
// 15, the second slot takes (15 + 3) % 16 = 2.
TEST(ParseDefinitionLine, GivesBackWhatTheComposerJoinedForEveryKind) {
    for (const KindSpec& row : KindCatalogue) {
        for (std::size_t first = 0; first < kAwkwardValues.size(); ++first) {
            std::string values[kSlotCount];
            SlotValues slots{};
            for (int slot = 0; slot < kSlotCount; ++slot) {
                values[slot] = kAwkwardValues[(first + slot * 3) % kAwkwardValues.size()];
                slots[slot] = values[slot];
            }
            // The slots only view the strings in values, and the parsed fields view this line, so
            // both must stay alive until the comparisons are done.
            const std::string line = *ComposeDefinitionLine(row.kind, slots);
            const ParsedLine parsed = ParseDefinitionLine(line);
            // Compares addresses: the parser must point at the catalogue's own row, not at a copy.
            ASSERT_EQ(parsed.kind, &row) << line.substr(0, 80);
            EXPECT_EQ(parsed.keyword, row.keyword);
            ASSERT_EQ(parsed.fields.size(), static_cast<std::size_t>(row.slotCount)) << line.substr(0, 80);
            for (int slot = 0; slot < row.slotCount; ++slot) EXPECT_EQ(parsed.fields[slot], values[slot]);
        }
    }
}

// An unknown keyword doesn't stop the split: the keyword and fields are still there for a finding
// to name. Without a comma the whole line is the keyword and there are no fields.
TEST(ParseDefinitionLine, UnknownKeywordsAndLinesWithoutCommas) {
    const ParsedLine unknown = ParseDefinitionLine("blocks,1,2");
    EXPECT_EQ(unknown.kind, nullptr);
    EXPECT_EQ(unknown.keyword, "blocks");
    EXPECT_EQ(unknown.fields.ToVector(), (std::vector<std::string_view>{"1", "2"}));

    const ParsedLine bare = ParseDefinitionLine("item");
    EXPECT_EQ(bare.kind, &KindCatalogue[EntryKind::Item - 1]);
    EXPECT_TRUE(bare.fields.empty());
}

struct FindingCase {
    const char* name;
    std::string line;
    std::vector<LineFinding::What> what;
    // Left at 0, expected means that the case doesn't check the counts.
    std::size_t expected = 0, found = 0;  // of the first finding, where they count
};

void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }

class Findings : public ::testing::TestWithParam<FindingCase> {};

// The kinds of finding must match in number and order; the counts are then compared for the first
// finding only.
TEST_P(Findings, AreExactlyThese) {
    const std::vector<LineFinding> findings = CheckDefinitionLine(GetParam().line);
    std::vector<LineFinding::What> what;
    for (const LineFinding& finding : findings) what.push_back(finding.what);
    EXPECT_EQ(what, GetParam().what);
    if (!findings.empty() && GetParam().expected) {
        EXPECT_EQ(findings.front().expected, GetParam().expected);
        EXPECT_EQ(findings.front().found, GetParam().found);
    }
}

using W = LineFinding::What;
// The counts are of fields after the keyword. "ino" takes 2, and the extra comma in "Diamond,
// shiny" makes 3. In "smelting,600,264，1,0.7" the full-width comma doesn't separate, so 3 of 4
// fields are found; with no ASCII comma in the line, none are. A full-width comma is reported only
// where fields are short: "ino,264,钻石，亮" already has its two, so there it belongs to the name.
INSTANTIATE_TEST_SUITE_P(
    Lines, Findings,
    ::testing::Values(
        FindingCase{"GoodLine", "fuel,263,1600", {}},
        FindingCase{"BlankLine", "", {}},
        FindingCase{"EmptyFieldsAreValues", "item,,,", {}},
        FindingCase{"UnknownKeyword", "fule,263,1600", {W::UnknownKeyword}},
        FindingCase{"CommaInsideAValue", "ino,264,Diamond, shiny", {W::TooManyFields}, 2, 3},
        FindingCase{"MissingValue", "fuel,263", {W::TooFewFields}, 2, 1},
        FindingCase{"FullWidthCommasEverywhere", "fuel，263，1600", {W::FullWidthComma}, 2, 0},
        FindingCase{"OneFullWidthComma", "smelting,600,264，1,0.7", {W::FullWidthComma}, 4, 3},
        FindingCase{"FullWidthCommaInsideAValueIsNoSeparator", "ino,264,钻石，亮", {}},
        FindingCase{"CarriageReturnInside", "fuel,263\r,1600", {W::LineEndInside}},
        FindingCase{"TabInside", "fuel,263\t,1600", {W::ControlCharacter}},
        FindingCase{"TwoWordKeyword", "tool material,RUBY,2,500,7.0,3,10", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
