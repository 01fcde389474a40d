// The framework layer on its own: data exchange, message maps, where dialogs
// open, and the names it makes from the executable's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDialog.h"
#include "DialogTemplate.h"
#include "ModuleNames.h"

namespace {

std::wstring BoxText(HWND dialog, int id) {
    // Zeroed, so a call that fails leaves an empty string; a text longer than 255 characters comes
    // back cut.
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// A dialog of two boxes bound to two members. Once open, it notes what the
// boxes show, types into them, and presses OK.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(200) {}

    CString m_first = "first";
    CString m_second = "钻石";
    // "load" or "save", and for a save whether the dialog had already ended (hidden).
    std::vector<std::string> m_exchanges;
    // Filled before OnInitDialog types over the boxes, so it holds only what the opening load put
    // there.
    std::wstring m_boxesAtOpening[2];

protected:
    // One function serves both directions: the same DDX_Text lines fill the boxes on a load and
    // read them on a save, told apart by m_bSaveAndValidate.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        // Ending a dialog hides it, so a save that finds the window hidden came too late and is
        // marked. A load is exempt, since the window is not yet shown at opening.
        m_exchanges.push_back(std::string(pDX->m_bSaveAndValidate ? "save" : "load") +
                              (::IsWindowVisible(m_hWnd) || !pDX->m_bSaveAndValidate ? "" : " after the end"));
        DDX_Text(pDX, 1001, m_first);
        DDX_Text(pDX, 1002, m_second);
    }
    BOOL OnInitDialog() override {
        // Must come before BoxText reads the boxes: the test expects the members' first values to
        // be there by the time this returns.
        const BOOL result = CDialog::OnInitDialog();
        m_boxesAtOpening[0] = BoxText(m_hWnd, 1001);
        m_boxesAtOpening[1] = BoxText(m_hWnd, 1002);
        ::SetDlgItemTextW(m_hWnd, 1001, L"typed");
        ::SetDlgItemTextW(m_hWnd, 1002, L"\u7EA2\u5B9D\u77F3");  // 红宝石
        // OK is pressed once the dialog shows, as a user would press it.
        if (HANDLE thread = ::CreateThread(nullptr, 0, PressOkOnceShown, m_hWnd, 0, nullptr)) ::CloseHandle(thread);
        return result;
    }

private:
    // Runs on its own thread because DoModal keeps the test's thread busy until the dialog ends.
    // The press is posted, so the dialog's own thread handles it; a wParam of plain IDOK has a
    // zero high word, which is a button click.
    static DWORD WINAPI PressOkOnceShown(LPVOID dialog) {
        const HWND window = static_cast<HWND>(dialog);
        // Waits at most 500 x 10 ms, about five seconds, then presses OK anyway, so a dialog that
        // never shows does not leave the test hanging here.
        for (int i = 0; i < 500 && !::IsWindowVisible(window); ++i) ::Sleep(10);
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        return 0;
    }
};

TEST(DataExchange, MembersToBoxesAtOpeningAndBoxesToMembersOnOkBeforeTheEnd) {
    ExchangeDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_boxesAtOpening[0], L"first");
    EXPECT_EQ(dialog.m_boxesAtOpening[1], L"\u94BB\u77F3");  // 钻石
    // Exactly one load and one save, in that order; a save made after the dialog was hidden would
    // read "save after the end" and fail here.
    EXPECT_EQ(dialog.m_exchanges, (std::vector<std::string>{"load", "save"}));
    EXPECT_EQ(std::string(dialog.m_first.View()), "typed");
    // The box held three UTF-16 units; the member must hold the same characters in the narrow
    // encoding of this literal.
    EXPECT_EQ(std::string(dialog.m_second.View()), "红宝石");
}

// Two classes with message maps, the second derived from the first.
class BaseTarget : public CCmdTarget {
public:
    std::vector<std::string> m_calls;

protected:
    void OnBaseOnly() { m_calls.push_back("base only"); }
    void OnBoth() { m_calls.push_back("base both"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(1, OnBaseOnly)
    ON_COMMAND(2, OnBoth)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
protected:
    // Hides the base's OnBoth rather than overriding it, as neither is virtual: which of the two
    // runs depends on whose map entry matches.
    void OnBoth() { m_calls.push_back("derived both"); }
    void OnFirstOfTwo() { m_calls.push_back("first of two"); }
    void OnSecondOfTwo() { m_calls.push_back("second of two"); }
    void OnPaint() { m_calls.push_back("paint"); }
    DECLARE_MESSAGE_MAP()
};

// ID 3 stands twice so that the order of entries decides, ID 2 repeats one of the base's, and ID 1
// is left out so that the search has to go on to the base map.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_COMMAND(3, OnFirstOfTwo)
    ON_COMMAND(3, OnSecondOfTwo)
    ON_COMMAND(2, OnBoth)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(MessageMap, OwnMapBeforeTheBaseMapAndTheFirstMatchingEntryWins) {
    struct Case {
        UINT message;
        WPARAM wParam;
        bool handled;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {WM_COMMAND, MAKEWPARAM(3, 0), true, {"first of two"}},
        {WM_COMMAND, MAKEWPARAM(2, 0), true, {"derived both"}},
        {WM_COMMAND, MAKEWPARAM(1, 0), true, {"base only"}},
        {WM_COMMAND, MAKEWPARAM(3, EN_CHANGE), false, {}},  // another notification of the same control
        {WM_COMMAND, MAKEWPARAM(4, 0), false, {}},
        {WM_PAINT, 0, true, {"paint"}},
        {WM_SYSCOMMAND, SC_CLOSE, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.message) + ", wParam " + std::to_string(c.wParam));
        // A new target for each case, so m_calls holds the calls of that one message.
        DerivedTarget target;
        LRESULT result = 0;
        EXPECT_EQ(target.HandleMessage(c.message, c.wParam, 0, result), c.handled);
        EXPECT_EQ(target.m_calls, c.calls);
    }
    // The base class on its own must still reach its own handler for ID 2, untouched by the
    // derived map.
    BaseTarget base;
    LRESULT result = 0;
    EXPECT_TRUE(base.HandleMessage(WM_COMMAND, MAKEWPARAM(2, 0), 0, result));
    EXPECT_EQ(base.m_calls, (std::vector<std::string>{"base both"}));
}

TEST(DialogTemplate, StandsAtOriginInBothForms) {
    struct Case {
        const char* name;
        short x, y;
        DWORD style;
        bool atOrigin;
    };
    const Case cases[] = {
        {"at (0, 0)", 0, 0, WS_POPUP | WS_CAPTION, true},
        {"at (0, 0), centred by the dialog manager", 0, 0, WS_POPUP | DS_CENTER, false},
        {"at (5, 0)", 5, 0, WS_POPUP, false},
        {"at (0, 7)", 0, 7, WS_POPUP, false},
        {"at (-1, -1)", -1, -1, WS_POPUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The classic form begins with its style, where the extended one has its version and
        // signature. WS_POPUP makes the upper word of that style 0x8000 or more, but not 0xFFFF,
        // so these cases cannot pass for extended ones.
        DLGTEMPLATE classic{};
        classic.style = c.style;
        classic.x = c.x;
        classic.y = c.y;
        classic.cx = 100;
        classic.cy = 50;
        EXPECT_EQ(TemplateStandsAtOrigin(&classic), c.atOrigin) << "classic";

        DLGTEMPLATEEX_HEADER extended{};
        // Version 1 and signature 0xFFFF are what mark a template as extended; without them these
        // bytes would be read as a classic one.
        extended.dlgVer = 1;
        extended.signature = 0xFFFF;
        extended.style = c.style;
        extended.x = c.x;
        extended.y = c.y;
        extended.cx = 100;
        extended.cy = 50;
        EXPECT_EQ(TemplateStandsAtOrigin(&extended), c.atOrigin) << "extended";
    }
}

// A plain popup window of a given size, owned by another or by none.
HWND Popup(HWND owner, int x, int y, int width, int height) {
    // STATIC is a system class, so nothing has to be registered first. For a WS_POPUP window the
    // parent argument names its owner, and without caption or border the window is exactly the
    // size asked for.
    return ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, x, y, width, height, owner, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

TEST(CenterWindow, OverTheOwnerAndKeptInsideTheWorkArea) {
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* name;
        bool hasOwner;
        int ownerX, ownerY;
        int wantLeft, wantTop;  // where the 300 x 200 window must stand
    };
    const int midX = (work.left + work.right) / 2, midY = (work.top + work.bottom) / 2;
    // An owner is 100 x 100, so its middle is 50 in from its corner. At the bottom right that
    // middle is work.right - 10; centred there, the window would span work.right - 160 to
    // work.right + 140, so it is pushed back to start at work.right - 300. At the top left it
    // would start at work.left - 100 and is held at work.left.
    const Case cases[] = {
        {"no owner: the middle of the work area", false, 0, 0, midX - 150, midY - 100},
        {"owner well inside", true, work.left + 300, work.top + 300, work.left + 350 - 150, work.top + 350 - 100},
        {"owner at the bottom right", true, work.right - 60, work.bottom - 60, work.right - 300, work.bottom - 200},
        {"owner at the top left", true, work.left, work.top, work.left, work.top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = c.hasOwner ? Popup(nullptr, c.ownerX, c.ownerY, 100, 100) : nullptr;
        CWnd window;
        window.m_hWnd = Popup(owner, 0, 0, 300, 200);
        window.CenterWindow();
        RECT placed;
        ::GetWindowRect(window.m_hWnd, &placed);
        EXPECT_EQ(placed.left, c.wantLeft);
        EXPECT_EQ(placed.top, c.wantTop);
        ::DestroyWindow(window.m_hWnd);
        // The owner goes last, since destroying an owner destroys the windows it owns as well.
        if (owner) ::DestroyWindow(owner);
    }
}

TEST(ModuleNames, NameAndHelpFileFromTheExecutablesPath) {
    struct Case {
        const wchar_t* path;
        std::string name;
        std::wstring helpFile;
    };
    // The name starts after the last backslash, slash or drive colon, and only a last dot beyond
    // that point starts an extension: Zentavo.v2.EXE loses .EXE and keeps .v2. The help file keeps
    // the folder or drive as written and takes .HLP in place of the extension.
    const Case cases[] = {
        {L"C:\\Games\\Zentavo.exe", "Zentavo", L"C:\\Games\\Zentavo.HLP"},
        {L"C:\\Games\\Zentavo", "Zentavo", L"C:\\Games\\Zentavo.HLP"},            // no extension
        {L"C:\\my.games\\Zentavo", "Zentavo", L"C:\\my.games\\Zentavo.HLP"},      // a dot in a folder only
        {L"C:\\Games\\Zentavo.v2.EXE", "Zentavo.v2", L"C:\\Games\\Zentavo.v2.HLP"},
        {L"Z:/home/player/Zentavo.exe", "Zentavo", L"Z:/home/player/Zentavo.HLP"},
        {L"D:Zentavo.exe", "Zentavo", L"D:Zentavo.HLP"},
        {L"C:\\\u6E38\u620F\\\u94BB\u77F3.exe", "钻石", L"C:\\\u6E38\u620F\\\u94BB\u77F3.HLP"},  // 游戏\钻石.exe
    };
    for (const Case& c : cases) {
        const ModuleNames names = NamesOfModule(c.path);
        EXPECT_EQ(names.appName, c.name);
        EXPECT_EQ(std::wstring(names.helpFile.View()), c.helpFile);
    }
}

}  // namespace
