// The generator window's two flows and its closing, driven as a user would.
#include <gtest/gtest.h>

#include <string>

#include "DefinitionLine.h"
#include "ExpectedTemplate.h"
#include "ZentavoWindow.h"

namespace {

// Generates, then closes the confirmation, and returns the output box.
std::string Generate(ZentavoWindow& app) {
    // The confirmation box keeps the main window disabled until it is closed, so it has to go
    // before the next step. If no box shows within the default ten seconds, the output is still
    // read and the caller's comparison decides.
    app.Click(IDC_GENERATE);
    if (HWND box = app.WaitForBox()) app.CloseBox(box);
    return app.Text(IDC_OUTPUT);
}

void FillAllBoxes(ZentavoWindow& app, const std::string& text) {
    // The loop relies on consecutive control identifiers: the input slots, then the remark as the
    // tenth, then the output box.
    for (int id = IDC_SLOT1; id <= IDC_OUTPUT; ++id) app.SetText(id, text);
}

TEST(GeneratorWindow, OpensWithTemplateTextsEmptyBoxesAndFocusOnTheFirstButton) {
    ZentavoWindow app;
    EXPECT_EQ(ZentavoWindow::TextOf(app.Main()), "Zentavo");
    for (const ExpectedControl& want : GeneratorControls())
        EXPECT_EQ(ToUtf8(app.Text(want.id)), ToUtf8(want.text)) << "control " << want.id;

    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize holds the structure's size.
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetGUIThreadInfo(app.ThreadId(), &info));
    EXPECT_EQ(info.hwndFocus, app.Item(IDC_SELECT_BLOCK));
}

TEST(GeneratorWindow, EverySelectorEmptiesTheBoxesAndRelabelsTheWindow) {
    ZentavoWindow app;
    for (const KindSpec& row : KindCatalogue) {
        SCOPED_TRACE(ToUtf8(row.caption));
        // Every box is filled first, so the empty texts checked below can only come from the
        // click.
        FillAllBoxes(app, "old text");
        app.Click(row.buttonId);
        for (int id = IDC_SLOT1; id <= IDC_OUTPUT; ++id) EXPECT_EQ(app.Text(id), "") << "box " << id;
        for (int slot = 1; slot <= 10; ++slot)
            EXPECT_EQ(ToUtf8(app.Text(kSlotLabels[slot - 1])), ToUtf8(SlotLabel(row, slot))) << "slot " << slot;
        EXPECT_EQ(app.Text(IDC_OUTPUT_LABEL), "产生的代码");
        EXPECT_EQ(ToUtf8(app.Text(IDC_HELP_TEXT)), ToUtf8(row.helpText));
        EXPECT_EQ(app.Text(IDC_HELP_TEXT), std::string(row.helpText));  // byte for byte, line feeds included
    }
}

TEST(GeneratorWindow, EveryKindGeneratesItsLineFromItsOwnSlots) {
    ZentavoWindow app;
    for (const KindSpec& row : KindCatalogue) {
        SCOPED_TRACE(ToUtf8(row.caption));
        app.Click(row.buttonId);
        // Chinese text, commas and spaces in every slot; the remark and unused slots filled too.
        std::string values[10];
        // Slot 3, for example, becomes " 钻石3,x  y ". The number tells which slot a piece of the
        // line came from, and the outer and double spaces show any trimming.
        for (int slot = 1; slot <= 10; ++slot) values[slot - 1] = " 钻石" + std::to_string(slot) + ",x  y ";
        app.SetSlots(values);
        const std::string line = Generate(app);
        // The expected line is composed here rather than spelled out, so this checks which slots
        // the window passes on. The fixed bytes are pinned by WorkedExamplesByteForByte.
        EXPECT_EQ(ToUtf8(line), ToUtf8(*ComposeDefinitionLine(row.kind, ViewsOf(values))));
        EXPECT_EQ(line.find("钻石10"), std::string::npos) << "the remark reached the line";
        // Looks for the first slot past the kind's own: with four slots used, 钻石5 must not appear.
        // With nine used, as for a block, this is the remark again.
        EXPECT_EQ(line.find("钻石" + std::to_string(row.slotCount + 1)), std::string::npos);
        // The boxes keep what was typed.
        EXPECT_EQ(app.Text(IDC_REMARK), values[9]);
    }
}

TEST(GeneratorWindow, WorkedExamplesByteForByte) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_BLOCK);
    app.SetSlots({"Ruby Block", "600", "rock", "3.0", "5.0", "0.5", "ruby_block", "", "", "first test"});
    // Slots 8 and 9 are empty but still give their fields, hence the two commas at the end.
    EXPECT_EQ(Generate(app), "block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,");

    app.Click(IDC_SELECT_CUSTOM_CRAFTING);
    app.SetSlots({"' ws'-'w s'-' ws'", "w=280 s=287", "500", "1", "a", "b", "c", "d", "e", "f"});
    // This kind takes four slots, so "a" to "f" are left out although their boxes are filled.
    EXPECT_EQ(Generate(app), "custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1");

    app.Click(IDC_SELECT_ITEM_RENAME);
    app.SetText(IDC_SLOT1, "264");
    app.SetText(IDC_SLOT2, "钻石");
    // Hex escapes keep the expected bytes independent of the compiler's character set.
    EXPECT_EQ(Generate(app), std::string("\x69\x6E\x6F\x2C\x32\x36\x34\x2C\xD7\xEA\xCA\xAF"));
}

TEST(GeneratorWindow, AValueOfThirtyThousandCharactersArrivesWhole) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_FUEL);
    std::string longValue;
    // Even positions add one byte and odd ones two, so 30000 characters make 45000 bytes, and the
    // whole line is 9 + 45000 = 45009.
    for (int i = 0; i < 30000; ++i) longValue += (i % 2) ? "石" : "7";
    app.SetText(IDC_SLOT2, longValue);
    app.SetText(IDC_SLOT1, "280");
    const std::string line = Generate(app);
    EXPECT_EQ(line.size(), std::string("fuel,280,").size() + longValue.size());
    // A plain truth check keeps a failure from printing both long strings.
    EXPECT_TRUE(line == "fuel,280," + longValue);
}

TEST(GeneratorWindow, CharactersOutsideCodePage936BecomeWhatAChineseWindowsMakesOfThem) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_ITEM_RENAME);
    app.SetText(IDC_SLOT1, "264");
    // Chinese, a letter with a best fit, one without, and one beyond the 16-bit range.
    const std::wstring typed = L"\u94BB\u77F3 \u0101 \u0E01 \U0001F600 end";
    ::SendMessageW(app.Item(IDC_SLOT2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    char expected[64] = {};
    // The length is passed without the terminating NUL, so n counts text bytes only. With flags 0
    // the system may use best-fit characters.
    const int n = ::WideCharToMultiByte(936, 0, typed.c_str(), static_cast<int>(typed.size()), expected,
                                        sizeof expected, nullptr, nullptr);
    const std::string line = Generate(app);
    EXPECT_EQ(line, "ino,264," + std::string(expected, n));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // It and the next one pin both ends without relying on the conversion above.
    EXPECT_EQ(line.rfind("ino,264,钻石 ", 0), 0u);
    EXPECT_EQ(line.substr(line.size() - 4), " end");
}

TEST(GeneratorWindow, TextTypedIntoTheOutputBoxIsOverwrittenByTheNextLine) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_BLOCK_RENAME);
    app.SetText(IDC_SLOT1, "1");
    app.SetText(IDC_SLOT2, "石头");
    EXPECT_EQ(Generate(app), "bno,1,石头");
    app.SetText(IDC_OUTPUT, "edited by hand");
    EXPECT_EQ(Generate(app), "bno,1,石头");
}

TEST(GeneratorWindow, SelectorAfterAGenerationGivesKeywordAndEmptyFields) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_ITEM);
    app.SetText(IDC_SLOT1, "a");
    EXPECT_EQ(Generate(app), "item,a,,");
    // Choosing the kind already selected must empty the boxes too; otherwise "a" would return in
    // the next line.
    app.Click(IDC_SELECT_ITEM);
    EXPECT_EQ(app.Text(IDC_OUTPUT), "");
    EXPECT_EQ(Generate(app), "item,,,");
}

// One closing case. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ClosingKey {
    const char* name;
    int control;
    UINT key;
};

class ClosingTheWindow : public ::testing::TestWithParam<ClosingKey> {};

TEST_P(ClosingTheWindow, EndsTheProcess) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_ITEM);
    app.SetText(GetParam().control, "typed");
    // The key is posted without settling afterwards, since the window it would wait on is expected
    // to go away.
    app.PostKey(GetParam().control, GetParam().key);
    EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosingTheWindow,
                         ::testing::Values(ClosingKey{"EnterInAnInputSlot", IDC_SLOT1, VK_RETURN},
                                           ClosingKey{"EnterInTheRemark", IDC_REMARK, VK_RETURN},
                                           ClosingKey{"EnterInTheOutputBox", IDC_OUTPUT, VK_RETURN},
                                           ClosingKey{"EscapeInAnInputSlot", IDC_SLOT3, VK_ESCAPE},
                                           ClosingKey{"EscapeOnAButton", IDC_SELECT_FOOD, VK_ESCAPE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratorWindow, CloseBoxEndsTheProcess) {
    ZentavoWindow app;
    ::PostMessageA(app.Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // A process still running after the default ten seconds fails the test.
    EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
