// The application shell: resources, the About box, the system commands,
// minimising, F1 and two copies side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ExpectedTemplate.h"
#include "TemplateReader.h"
#include "ZentavoWindow.h"

namespace {

constexpr UINT kAboutCommand = 0x0010;

TEST(AboutBox, ResourcesAreExact) {
    // Strings: the About entry, and no application title, so the name stays the file's.
    wchar_t text[64] = {};
    ::LoadStringW(ProgramResources(), 101, text, 64);
    EXPECT_EQ(Cp936Of(text), "关于 Zentavo(&A)...");
    // LoadStringW returns the number of characters it copied, so 0 means there is no such string.
    EXPECT_EQ(::LoadStringW(ProgramResources(), 0xE000, text, 64), 0);

    // Icon 128: a 32 x 32 and a 16 x 16 image, 16 colours each.
    const BYTE* group = ProgramResource(MAKEINTRESOURCEA(14), 128);
    // Stops here if the icon group is absent, since the lines below read through the pointer.
    ASSERT_NE(group, nullptr);
    // A group starts with three words: reserved, type and count. The count is therefore at byte 4
    // and the first entry at byte 6.
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
        // Entries are 14 bytes long, so the second one starts at byte 20. Width, height and colour
        // count are its first three bytes.
        const BYTE* entry = group + 6 + 14 * i;
        EXPECT_EQ(entry[0], i == 0 ? 32 : 16);
        EXPECT_EQ(entry[1], i == 0 ? 32 : 16);
        EXPECT_EQ(entry[2], 16);                                      // colours
        EXPECT_EQ(*reinterpret_cast<const WORD*>(entry + 6), 4);      // bits per pixel
    }


    // The version: 1.0.0.1, one string block for 0x0804 in code page 1200.
    const std::string exe = ProgramBesideTests("Zentavo.exe");
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource; the string is then empty and the next
    // check ends the test.
    std::string info(::GetFileVersionInfoSizeA(exe.c_str(), &ignored), '\0');
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(::GetFileVersionInfoA(exe.c_str(), 0, info.size(), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is the fixed, binary part of the version. The pointer leads into info, so
    // info must outlive it.
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Two 16-bit numbers share a DWORD: 0x00010000 is 1.0 and 0x00000001 is 0.1, together 1.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    // Looks up one string of the version block. The path joins the language 0804 and the code page
    // 04b0, which is 1200 in hex. A string that is absent gives "<missing>", so it can be told
    // from one that is present but empty.
    auto value = [&](const char* name) {
        char* text = nullptr;
        UINT size = 0;
        const std::string path = std::string("\\StringFileInfo\\080404b0\\") + name;
        return ::VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &size) && text
                   ? std::string(text)
                   : std::string("<missing>");
    };
    EXPECT_EQ(value("InternalName"), "Zentavo");
    EXPECT_EQ(value("OriginalFilename"), "Zentavo.EXE");
    EXPECT_EQ(value("FileVersion"), "1, 0, 0, 1");
    EXPECT_EQ(value("ProductVersion"), "1, 0, 0, 1");
    // Must be there and empty; an absent string would read "<missing>" and fail.
    EXPECT_EQ(value("CompanyName"), "");
    EXPECT_EQ(value("LegalTrademarks"), "");
    // For these three only their presence counts, not their text.
    EXPECT_NE(value("FileDescription"), "<missing>");
    EXPECT_NE(value("ProductName"), "<missing>");
    EXPECT_NE(value("LegalCopyright"), "<missing>");
}

TEST(Application, ManifestDeclaresDpiAwarenessAndWindows7To11) {
    HRSRC found = ::FindResourceA(ProgramResources(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr) << "no application manifest";
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(ProgramResources(), found)));
    // A resource has no terminating NUL, so its length has to come from SizeofResource.
    const std::string manifest(text, ::SizeofResource(ProgramResources(), found));
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
              std::string::npos);
    // The supported-system identifiers of Windows 7, 8, 8.1 and 10; Windows 11 goes by the one of
    // Windows 10.
    for (const char* os : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                           "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        EXPECT_NE(manifest.find(os), std::string::npos) << os;
    // No visual styles: the controls keep their classic look.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

// Reads the template from front to back, so the checks below must stay in the order of its fields:
// a read left out or added shifts everything after it.
TEST(AboutBox, TemplateIsExactFieldByField) {
    const BYTE* data = TemplateOf(IDD_ABOUTBOX);
    ASSERT_NE(data, nullptr) << "template 100 in locale 0x0804";
    TemplateReader t(data);
    // A classic template (DLGTEMPLATE), not the extended form.
    EXPECT_EQ(t.Dword(), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.Dword(), 0u);  // extended style
    // Fatal if it differs, because the loop below reads exactly as many controls as the table has.
    ASSERT_EQ(t.Word(), 4);    // controls
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 235);
    EXPECT_EQ(t.Short(), 55);
    EXPECT_EQ(t.NameOrOrdinal(), L"");  // no menu
    EXPECT_EQ(t.NameOrOrdinal(), L"");  // no class of its own
    EXPECT_EQ(t.String(), WideOf("关于 Zentavo"));
    // The point size and the typeface follow the title only because the style has DS_SETFONT.
    EXPECT_EQ(t.Word(), 9);  // points
    EXPECT_EQ(t.String(), WideOf("宋体"));

    // What one control must hold, in the terms of the template: cls is the ordinal of a predefined
    // window class, 0x80 for a button and 0x82 for a static.
    struct Control {
        DWORD style;
        short x, y, cx, cy;
        WORD id;
        WORD cls;
        std::wstring text;  // empty: any text but none
    };
    // In template order. The identifier 0xFFFF is the usual one for statics that are not
    // addressed, and the text "#128" is an ordinal: the icon control names icon 128 instead of
    // carrying a text.
    const Control controls[] = {
        {WS_CHILD | WS_VISIBLE | SS_ICON, 11, 17, 20, 20, 0xFFFF, 0x82, L"#128"},
        {WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, 40, 10, 119, 8, 0xFFFF, 0x82, WideOf("Zentavo 1.0 版")},
        {WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 40, 25, 119, 8, 0xFFFF, 0x82, L""},
        {WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 178, 7, 50, 14, IDOK, 0x80, WideOf("确定")},
    };
    for (const Control& want : controls) {
        SCOPED_TRACE("control at " + std::to_string(want.x) + "," + std::to_string(want.y));
        // A control's record starts on a DWORD boundary, while the strings before it may end
        // between two.
        t.AlignDword();
        EXPECT_EQ(t.Dword(), want.style);
        EXPECT_EQ(t.Dword(), 0u);  // extended style
        EXPECT_EQ(t.Short(), want.x);
        EXPECT_EQ(t.Short(), want.y);
        EXPECT_EQ(t.Short(), want.cx);
        EXPECT_EQ(t.Short(), want.cy);
        EXPECT_EQ(t.Word(), want.id);
        // The ordinal is compared in decimal: 0x82 reads as "#130" and 0x80 as "#128".
        EXPECT_EQ(t.NameOrOrdinal(), L"#" + std::to_wstring(want.cls));
        const std::wstring text = t.NameOrOrdinal();
        if (want.text.empty()) EXPECT_FALSE(text.empty()) << "the author's notice";
        else EXPECT_EQ(text, want.text);
        EXPECT_EQ(t.Word(), 0);  // no creation data
    }
}

// Opens the About box with a system command and checks what it shows.
HWND OpenAbout(ZentavoWindow& app, UINT command) {
    ::PostMessageA(app.Main(), WM_SYSCOMMAND, command, 0);
    // The command was posted, not sent, so this thread is free to wait for the box while the
    // program handles it.
    HWND box = app.WaitForBox();
    if (!box) return nullptr;
    EXPECT_EQ(ZentavoWindow::TextOf(box), "关于 Zentavo");
    EXPECT_EQ(::GetWindow(box, GW_OWNER), app.Main());
    // A disabled owner is what makes the box modal.
    EXPECT_FALSE(::IsWindowEnabled(app.Main()));

    std::vector<std::string> texts;
    HWND icon = nullptr;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The low style bits mean different things for different classes, but the default button's
        // value is 1 and SS_ICON is 3, so the button is not taken for the icon. Texts are gathered
        // from the other children in window order.
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && !icon) icon = child;
        else texts.push_back(ZentavoWindow::TextOf(child));
    }
    EXPECT_NE(icon, nullptr) << "no icon control";
    EXPECT_EQ(texts.size(), 3u);
    // Checked again with a plain if: gtest's fatal assertions work only in functions returning
    // void, and this one returns the box.
    if (texts.size() == 3) {
        EXPECT_EQ(texts[0], "Zentavo 1.0 版");
        EXPECT_FALSE(texts[1].empty());  // the author's notice
        EXPECT_EQ(texts[2], "确定");
    }
    // The box is still open here, and closing it is up to the caller. Null is returned only if no
    // box came up.
    return box;
}

// Puts a different text into each slot, "值0" to "值9", so that swapped boxes would show as well as
// cleared ones. ExpectBoxesUnchanged compares with the same texts; change the two together.
void FillSomeBoxes(ZentavoWindow& app) {
    app.Click(IDC_SELECT_TOOL);
    for (int slot = 0; slot < 10; ++slot) app.SetText(kSlotEdits[slot], "值" + std::to_string(slot));
    app.SetText(IDC_OUTPUT, "out");
}

void ExpectBoxesUnchanged(ZentavoWindow& app) {
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(app.Text(kSlotEdits[slot]), "值" + std::to_string(slot));
    EXPECT_EQ(app.Text(IDC_OUTPUT), "out");
    // The label shows that the tool kind chosen in FillSomeBoxes is still selected.
    EXPECT_EQ(app.Text(kSlotLabels[0]), "工具名称");
}

// One way of opening and closing the box. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct AboutClosing {
    const char* name;
    UINT command;
    void (*close)(HWND box);
};

class AboutBoxClosing : public ::testing::TestWithParam<AboutClosing> {};

// Opens and closes the box twice in one run of the program, so that anything left over from the
// first round would show in the second. After each round the box must be gone, the owner enabled
// and the slots as they were.
TEST_P(AboutBoxClosing, ReturnsToTheWindowWithItsBoxesUnchanged) {
    ZentavoWindow app;
    FillSomeBoxes(app);
    for (int time = 1; time <= 2; ++time) {  // the same contents the second time
        SCOPED_TRACE("opening " + std::to_string(time));
        HWND box = OpenAbout(app, GetParam().command);
        ASSERT_NE(box, nullptr);
        GetParam().close(box);
        ::Sleep(50);
        // Closing was only posted, so the box may live on for a moment; this polls for up to 200
        // times 20 ms, 4 seconds.
        for (int i = 0; i < 200 && ::IsWindow(box); ++i) ::Sleep(20);
        EXPECT_FALSE(::IsWindow(box));
        // The owner's state is polled separately, for up to 2 seconds, rather than taken to change
        // at the same instant.
        for (int i = 0; i < 100 && !::IsWindowEnabled(app.Main()); ++i) ::Sleep(20);
        EXPECT_TRUE(::IsWindowEnabled(app.Main()));
        ExpectBoxesUnchanged(app);
    }
    // With no time to wait this asks whether the program has already ended: closing the box must
    // not close the window.
    EXPECT_FALSE(app.WaitForExit(0));
}

// The system uses the low four bits of a system command itself, so a program has to mask them off.
// 0x0010, 0x001F and 0x0013 all give 0x0010 after the mask 0xFFF0 and must open the same box. The
// key goes to the OK button, where the focus would be, and reaches the dialog through its message
// loop.
INSTANTIATE_TEST_SUITE_P(
    AboutBox, AboutBoxClosing,
    ::testing::Values(
        AboutClosing{"OkButton", 0x0010, [](HWND box) { ::PostMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
        AboutClosing{"Escape", 0x001F, [](HWND box) {
                         ::PostMessageA(::GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
                     }},
        AboutClosing{"CloseBox", 0x0013, [](HWND box) { ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutBox, OpensCentredOverItsOwnerWhereverTheOwnerWasMoved) {
    ZentavoWindow app;
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Away from the centre of the work area, where the two centres would coincide.
    ASSERT_TRUE(::SetWindowPos(app.Main(), nullptr, work.left + 20, work.top + 30, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    app.Settle();
    RECT owner;
    ::GetWindowRect(app.Main(), &owner);
    // Makes sure the move took effect; otherwise the centres could agree by chance.
    ASSERT_EQ(owner.left, work.left + 20);

    HWND box = OpenAbout(app, 0x0010);
    ASSERT_NE(box, nullptr);
    RECT about;
    ::GetWindowRect(box, &about);
    // The sum of two opposite edges is twice the centre, so a difference of 2 allows one pixel of
    // rounding: centres 250 and 251 give sums of 500 and 502.
    EXPECT_LE(std::abs((about.left + about.right) - (owner.left + owner.right)), 2);
    EXPECT_LE(std::abs((about.top + about.bottom) - (owner.top + owner.bottom)), 2);
    app.CloseBox(box);
}

TEST(Application, OtherSystemCommandsTakeTheDefaultPath) {
    ZentavoWindow app;
    // 0x0020 is no command of ours: nothing opens.
    app.PostAndSettle(WM_SYSCOMMAND, 0x0020, 0);
    // Nothing is expected, so this test always spends the full half second unless a box does
    // appear.
    EXPECT_EQ(app.WaitForBox(500), nullptr);
    // Close, from the system menu's own commands, ends the program.
    ::PostMessageA(app.Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(app.WaitForExit());
}

// A stand-in for the help program: a window of its class, which WinHelp finds
// and sends its request to (WM_COPYDATA), instead of starting the real one.
class StandInHelp {
public:
    // The request as WinHelp lays it out.
    struct Request {
        // The fields fill 16 bytes without padding. Both offsets count from the start of the
        // request, with the file name stored behind the fixed part.
        WORD size;
        WORD command;
        LONG data;  // the topic, for HELP_CONTEXT
        LONG reserved;
        WORD ofsFilename;
        WORD ofsData;
    };
    // The parts of a request the tests look at, kept as a copy. A default value, with arrived
    // false, means that none came.
    struct Received {
        bool arrived = false;
        WORD command = 0;
        LONG topic = 0;
        std::string file;
    };

    // Must exist before the key is pressed, or WinHelp finds no window of this class. The window
    // belongs to the constructing thread, so Wait has to be called on that same thread. It has no
    // size and is not made visible.
    StandInHelp() {
        WNDCLASSA cls{};
        cls.lpfnWndProc = Receive;
        cls.hInstance = ::GetModuleHandleA(nullptr);
        cls.lpszClassName = "MS_WINHELP";
        ::RegisterClassA(&cls);
        m_window = ::CreateWindowA("MS_WINHELP", "stand-in help", 0, 0, 0, 0, 0, nullptr, nullptr, cls.hInstance, nullptr);
        s_received = {};
    }
    ~StandInHelp() { ::DestroyWindow(m_window); }
    StandInHelp(const StandInHelp&) = delete;
    StandInHelp& operator=(const StandInHelp&) = delete;

    // Handles messages until a request came or the time is up.
    Received Wait(DWORD timeoutMs = 10000) {
        // The elapsed time is an unsigned difference, which stays right when the tick count wraps
        // to 0. Requests sent from another process are delivered while PeekMessageA runs, so
        // without this loop Receive would not be called and the sender would be kept waiting.
        for (DWORD start = ::GetTickCount(); !s_received.arrived && ::GetTickCount() - start < timeoutMs;) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
            ::Sleep(10);
        }
        // Hands the request out and clears it, so that the next Wait returns only for a newer one.
        Received received = s_received;
        s_received = {};
        return received;
    }

private:
    // Being a window procedure it has no object to work on, hence the static s_received. The
    // sender's data is valid only while WM_COPYDATA is handled, so what matters is copied out
    // before returning.
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_COPYDATA) return ::DefWindowProcA(window, message, wParam, lParam);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* request = static_cast<const Request*>(data->lpData);
        s_received.arrived = true;
        s_received.command = request->command;
        s_received.topic = request->data;
        s_received.file = reinterpret_cast<const char*>(request) + request->ofsFilename;
        // TRUE tells the sender that the request was taken.
        return TRUE;
    }

    HWND m_window;
    static Received s_received;
};
StandInHelp::Received StandInHelp::s_received;

TEST(Application, F1AsksForTheHelpFileAtTheTopicOfTheDialogWithTheFocus) {
    StandInHelp help;
    ZentavoWindow app;
    std::string helpFile = ProgramBesideTests("Zentavo.exe");
    // Swaps the four characters ".exe" for ".HLP", keeping the folder: the help file is expected
    // beside the program under the same name.
    helpFile.replace(helpFile.size() - 4, 4, ".HLP");

    app.PostKey(IDC_SLOT1, VK_F1);
    StandInHelp::Received main = help.Wait();
    ASSERT_TRUE(main.arrived) << "no help request";
    EXPECT_EQ(main.command, HELP_CONTEXT);
    // The topic is 0x20000 plus the dialog's resource number, which tells the main window from the
    // About box.
    EXPECT_EQ(main.topic, 0x20000 + IDD_ZENTAVO_DIALOG);
    EXPECT_EQ(main.file, helpFile);
    // The window stays usable while help is asked for.
    EXPECT_TRUE(::IsWindowEnabled(app.Main()));
    app.Click(IDC_SELECT_RECORD);
    // A new label proves that the click was really handled, not merely that the window is enabled.
    EXPECT_EQ(app.Text(kSlotLabels[0]), "唱片ID");

    HWND box = OpenAbout(app, 0x0010);
    ASSERT_NE(box, nullptr);
    ::PostMessageA(::GetDlgItem(box, IDOK), WM_KEYDOWN, VK_F1, 1);
    StandInHelp::Received about = help.Wait();
    ASSERT_TRUE(about.arrived) << "no help request from the About box";
    // The About box is template 100, so the topic is 0x20064.
    EXPECT_EQ(about.topic, 0x20000 + IDD_ABOUTBOX);
    EXPECT_EQ(about.file, helpFile);
    app.CloseBox(box);
    EXPECT_FALSE(app.WaitForExit(0));
}

// Different choices in the two windows must not affect each other, and ending the first must leave
// the second running.
TEST(Application, TwoCopiesRunSideBySide) {
    ZentavoWindow first;
    ZentavoWindow second;
    EXPECT_NE(first.Main(), second.Main());
    EXPECT_NE(first.ProcessId(), second.ProcessId());
    first.Click(IDC_SELECT_BLOCK);
    second.Click(IDC_SELECT_ITEM);
    EXPECT_EQ(first.Text(kSlotLabels[0]), "方块名字");
    EXPECT_EQ(second.Text(kSlotLabels[0]), "物品名称");
    first.PostKey(IDC_SLOT1, VK_ESCAPE);
    EXPECT_TRUE(first.WaitForExit());
    // Here the wait is meant to run out: 300 ms without an exit means the second copy lives on.
    EXPECT_FALSE(second.WaitForExit(300));
}

}  // namespace
