// The generated line on the clipboard, and the confirmation that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "DefinitionLine.h"
#include "ExpectedTemplate.h"
#include "ZentavoWindow.h"

namespace {

constexpr char kConfirmation[] = "代码已复制到粘贴板!!!";

// The text of a message box: its static with the dialog manager's text identifier.
std::string MessageText(HWND box) { return ZentavoWindow::TextOf(::GetDlgItem(box, 0xFFFF)); }

// Generates, checks the confirmation and closes it.
void GenerateAndConfirm(ZentavoWindow& app, const char* caption = "Zentavo") {
    app.Click(IDC_GENERATE);
    HWND box = app.WaitForBox();
    // A fatal failure leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(box, nullptr) << "no confirmation";
    EXPECT_EQ(ZentavoWindow::TextOf(box), caption);
    EXPECT_EQ(MessageText(box), kConfirmation);
    EXPECT_EQ(::GetWindow(box, GW_OWNER), app.Main());
    EXPECT_FALSE(::IsWindowEnabled(app.Main())) << "the window takes input while the box shows";
    // Has to come before any further click, as the window stays disabled while the box is open.
    app.CloseBox(box);
    EXPECT_TRUE(app.OtherWindows().empty());
}

// The clipboard must hold exactly these bytes and their NUL. When the program
// placed them, they are tagged as Simplified Chinese, so that every Unicode
// program reads them as code page 936 whatever the system's code page.
void ExpectOnClipboard(const std::string& line, bool placedByProgram = true) {
    const ClipboardText text = ReadClipboardText();
    ASSERT_TRUE(text.present) << "no CF_TEXT item";
    // The block must have no spare bytes after the NUL: "fuel,263,1600" is 13 bytes, so the size
    // must be 14.
    EXPECT_EQ(text.size, line.size() + 1);
    // Only the first 200 bytes are printed, as a line can run to hundreds of thousands.
    EXPECT_TRUE(text.block == line + '\0') << ToUtf8(text.block.substr(0, 200));
    if (!placedByProgram) return;
    // Windows uses this locale to convert CF_TEXT to Unicode, so the next check depends on it.
    EXPECT_EQ(text.locale, 0x0804u);
    EXPECT_TRUE(text.unicode == WideOf(line)) << "CF_UNICODETEXT reads as " << ToUtf8(Cp936Of(text.unicode.substr(0, 200)));
}

// Uses one window for all kinds in turn, so a value or label left from the previous kind would
// show. The values mix double-byte characters with a comma and a space, which must reach the line
// unaltered.
TEST(Clipboard, EveryKindPlacesItsLineWithItsNul) {
    ZentavoWindow app;
    for (const KindSpec& row : KindCatalogue) {
        SCOPED_TRACE(ToUtf8(row.caption));
        app.Click(row.buttonId);
        std::string values[10];
        for (int slot = 0; slot < 10; ++slot) values[slot] = "值" + std::to_string(slot + 1) + ", 石";
        app.SetSlots(values);
        GenerateAndConfirm(app);
        // The expected line comes from ComposeDefinitionLine itself, so this checks its way
        // through the window to the clipboard; WorkedExamples pins the format.
        const std::string line = *ComposeDefinitionLine(row.kind, ViewsOf(values));
        EXPECT_EQ(app.Text(IDC_OUTPUT), line);
        ExpectOnClipboard(line);
    }
}

// The expected lines are written out by hand, independent of ComposeDefinitionLine. A kind uses
// only its own slots: the block takes nine, so "first test" in the tenth stays out, and custom
// crafting takes four, so the "x" in the fifth does.
TEST(Clipboard, WorkedExamples) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_BLOCK);
    app.SetSlots({"Ruby Block", "600", "rock", "3.0", "5.0", "0.5", "ruby_block", "", "", "first test"});
    GenerateAndConfirm(app);
    ExpectOnClipboard("block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,");

    app.Click(IDC_SELECT_CUSTOM_CRAFTING);
    app.SetSlots({"' ws'-'w s'-' ws'", "w=280 s=287", "500", "1", "x", "", "", "", "", ""});
    GenerateAndConfirm(app);
    ExpectOnClipboard("custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1");

    app.Click(IDC_SELECT_ITEM_RENAME);
    app.SetSlots({"264", "钻石", "", "", "", "", "", "", "", ""});
    GenerateAndConfirm(app);
    // Given as bytes to pin the encoding: "ino,264," followed by D7 EA CA AF, the two characters
    // of the name in code page 936.
    ExpectOnClipboard("\x69\x6E\x6F\x2C\x32\x36\x34\x2C\xD7\xEA\xCA\xAF");
}

TEST(Clipboard, AnExportReplacesEverythingThatWasThereWithItsOwnFormats) {
    ZentavoWindow app;
    PlaceOtherProgramsContent();
    ASSERT_EQ(ClipboardFormats().size() >= 2, true);
    app.Click(IDC_SELECT_FUEL);
    app.SetText(IDC_SLOT1, "263");
    app.SetText(IDC_SLOT2, "1600");
    GenerateAndConfirm(app);
    // What the program places, in its order; after them only the text forms the
    // system makes from CF_TEXT on request.
    const std::vector<UINT> formats = ClipboardFormats();
    // Fatal, as the next lines index the first two formats.
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats[0], static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(formats[1], static_cast<UINT>(CF_LOCALE));
    for (std::size_t i = 2; i < formats.size(); ++i)
        EXPECT_TRUE(formats[i] == CF_UNICODETEXT || formats[i] == CF_OEMTEXT) << "format " << formats[i];
    // The other program's own format must be gone, which shows that the clipboard was emptied
    // first and not merely added to.
    EXPECT_EQ(std::count(formats.begin(), formats.end(), OtherProgramsFormat()), 0);
    ExpectOnClipboard("fuel,263,1600");
}

TEST(Clipboard, GeneratingBeforeAnySelectionExportsTheEmptyLine) {
    ZentavoWindow app;
    // Puts a known text there first, so that an empty export can be told from no export.
    PlaceClipboardText("something else");
    app.SetText(IDC_SLOT1, "typed");
    app.SetText(IDC_OUTPUT, "typed");
    GenerateAndConfirm(app);
    EXPECT_EQ(app.Text(IDC_OUTPUT), "");
    // An empty line is still an item: a CF_TEXT block of one byte, its NUL.
    ExpectOnClipboard("");
}

TEST(Clipboard, ABusyClipboardKeepsItsTextAndNoMessageShows) {
    ZentavoWindow app;
    PlaceClipboardText("held by another program");
    app.Click(IDC_SELECT_FUEL);
    app.SetText(IDC_SLOT1, "263");
    app.SetText(IDC_SLOT2, "1600");

    // While this process holds the clipboard open, no other can open it.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    app.Click(IDC_GENERATE);
    // The line appears in the output box even though it cannot be copied.
    EXPECT_EQ(app.Text(IDC_OUTPUT), "fuel,263,1600");
    EXPECT_EQ(app.WaitForBox(1500), nullptr) << "a message showed";
    EXPECT_TRUE(::IsWindowEnabled(app.Main()));
    ::CloseClipboard();

    // This text was placed by the test, so the locale and Unicode checks do not apply.
    ExpectOnClipboard("held by another program", false);
    // Once the clipboard is free again, the same press exports.
    GenerateAndConfirm(app);
    ExpectOnClipboard("fuel,263,1600");
}

TEST(Clipboard, TwoGenerationsGiveTwoConfirmationsAndTheSameText) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_ITEM_RETEXTURE);
    app.SetText(IDC_SLOT1, "264");
    app.SetText(IDC_SLOT2, "gem");
    GenerateAndConfirm(app);
    ExpectOnClipboard("ito,264,gem");
    GenerateAndConfirm(app);
    ExpectOnClipboard("ito,264,gem");
}

TEST(Clipboard, EditingTheOutputOrSelectingAgainLeavesTheClipboard) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_ITEM_RENAME);
    app.SetText(IDC_SLOT1, "1");
    app.SetText(IDC_SLOT2, "2");
    GenerateAndConfirm(app);
    app.SetText(IDC_OUTPUT, "edited");
    app.Click(IDC_SELECT_BLOCK);
    // The clipboard holds a copy of the line made at the press of the button, not a link to the
    // output box.
    ExpectOnClipboard("ino,1,2");
}

// In code page 936 a slot holds 10000 digits of one byte and 20000 characters of two, 50000 bytes
// in all. With nine slots in a block's line that is over 450000 bytes, so a fixed buffer or a 64
// KB limit on the way would cut it. The digit differs from slot to slot and would reveal a swap.
TEST(Clipboard, ThirtyThousandCharactersInEverySlotArriveWhole) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_BLOCK);
    std::string values[10];
    for (int slot = 0; slot < 10; ++slot)
        for (int i = 0; i < 30000; ++i) values[slot] += (i % 3) ? "石" : std::to_string(slot);
    app.SetSlots(values);
    GenerateAndConfirm(app);
    ExpectOnClipboard(*ComposeDefinitionLine(EntryKind::Block, ViewsOf(values)));
}

TEST(Clipboard, TheCaptionIsTheNameOfTheRunningExecutable) {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string copy = std::string(temp) + "Gen2.exe";
    // FALSE lets the copy replace one left by an earlier run.
    ASSERT_TRUE(::CopyFileA(ProgramBesideTests("Zentavo.exe").c_str(), copy.c_str(), FALSE));
    {
        // The inner block ends app before the copy is deleted, since Windows does not delete an
        // executable that is still running.
        ZentavoWindow app(copy);
        app.Click(IDC_SELECT_ITEM);
        GenerateAndConfirm(app, "Gen2");
    }
    ::DeleteFileA(copy.c_str());
}

struct Closing {
    const char* name;
    void (*close)(ZentavoWindow&);
};

class ClipboardAfterClosing : public ::testing::TestWithParam<Closing> {};

// The text has to outlive the process that placed it, so it is read only after the exit is
// confirmed. A program that merely promised the data and rendered it on request would have to hand
// it over before ending.
TEST_P(ClipboardAfterClosing, StillHoldsTheLastLine) {
    ZentavoWindow app;
    app.Click(IDC_SELECT_BLOCK_RENAME);
    app.SetText(IDC_SLOT1, "3");
    app.SetText(IDC_SLOT2, "泥土");
    GenerateAndConfirm(app);
    GetParam().close(app);
    ASSERT_TRUE(app.WaitForExit());
    ExpectOnClipboard("bno,3,泥土");
}

// The three ways of closing the window by keyboard and title bar. The lambdas capture nothing,
// which is what lets them convert to plain function pointers.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, ClipboardAfterClosing,
    ::testing::Values(Closing{"Enter", [](ZentavoWindow& app) { app.PostKey(IDC_SLOT1, VK_RETURN); }},
                      Closing{"Escape", [](ZentavoWindow& app) { app.PostKey(IDC_SLOT1, VK_ESCAPE); }},
                      Closing{"CloseBox", [](ZentavoWindow& app) { ::PostMessageA(app.Main(), WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Run by clipboard-from-x11 with ZENTAVO_EXPORT_KIND set: leaves one kind's
// line on the clipboard, closes the program and prints the line in UTF-8 as hex.
TEST(X11Export, LeaveLineOfKind) {
    const char* kind = std::getenv("ZENTAVO_EXPORT_KIND");
    // In an ordinary run the variable is unset and the test counts as skipped, not failed.
    if (!kind) GTEST_SKIP() << "run by clipboard-from-x11";
    const KindSpec& row = *FindKind(std::atoi(kind));
    // Declared outside the block because it is printed after the window is gone.
    std::string line;
    {
        ZentavoWindow app;
        app.Click(row.buttonId);
        for (int slot = 0; slot < 10; ++slot) app.SetText(kSlotEdits[slot], "钻石 " + std::to_string(slot + 1) + ",");
        GenerateAndConfirm(app);
        line = app.Text(IDC_OUTPUT);
        app.PostKey(IDC_SLOT1, VK_ESCAPE);
        ASSERT_TRUE(app.WaitForExit());
    }
    std::string hex;
    // Two digits and the NUL that snprintf adds.
    char digits[3];
    // Unsigned, so that a byte such as 0xE9 prints as "e9" and is not sign-extended to "ffffffe9".
    for (unsigned char c : ToUtf8(line)) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    std::printf("EXPECTED-UTF8-HEX %s\n", hex.c_str());
}

}  // namespace
