// The templates inside the built Zentavo.exe, read field by field, and the
// real window's controls against the template's units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ExpectedTemplate.h"
#include "TemplateReader.h"
#include "ZentavoWindow.h"

namespace {


TEST(GeneratorTemplate, HeaderAndEveryControlAreExact) {
    const BYTE* data = TemplateOf(IDD_ZENTAVO_DIALOG);
    ASSERT_NE(data, nullptr) << "template 102 in locale 0x0804";
    TemplateReader t(data);
    EXPECT_EQ(t.Word(), 1);       // extended template
    EXPECT_EQ(t.Word(), 0xFFFF);
    EXPECT_EQ(t.Dword(), 0u);     // help identifier
    EXPECT_EQ(t.Dword(), 0x00040000u);
    EXPECT_EQ(t.Dword(), 0x90C800C0u);
    const WORD count = t.Word();
    ASSERT_EQ(count, GeneratorControls().size());
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 507);
    EXPECT_EQ(t.Short(), 351);
    EXPECT_EQ(t.NameOrOrdinal(), L"");  // no menu
    EXPECT_EQ(t.NameOrOrdinal(), L"");  // no class of its own
    EXPECT_EQ(t.String(), L"Zentavo");
    EXPECT_EQ(t.Word(), 9);      // points
    EXPECT_EQ(t.Word(), 0);      // weight
    EXPECT_EQ(t.Byte(), 0);      // not italic
    EXPECT_EQ(t.Byte(), 1);      // character set
    EXPECT_EQ(t.String(), WideOf("宋体"));

    for (const ExpectedControl& want : GeneratorControls()) {
        SCOPED_TRACE("control " + std::to_string(want.id));
        t.AlignDword();
        EXPECT_EQ(t.Dword(), 0u);  // help identifier
        EXPECT_EQ(t.Dword(), 0u);  // extended style
        EXPECT_EQ(t.Dword(), StyleOf(want.cls));
        EXPECT_EQ(t.Short(), want.x);
        EXPECT_EQ(t.Short(), want.y);
        EXPECT_EQ(t.Short(), want.cx);
        EXPECT_EQ(t.Short(), want.cy);
        EXPECT_EQ(t.Dword(), static_cast<DWORD>(want.id));
        EXPECT_EQ(t.NameOrOrdinal(), L"#" + std::to_wstring(want.cls));
        EXPECT_EQ(t.NameOrOrdinal(), WideOf(want.text));
        EXPECT_EQ(t.Word(), 0);  // no creation data
    }
}

INT_PTR CALLBACK IdleDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(GeneratorTemplate, RealControlsStandWhereTheUnitsPutThem) {
    ZentavoWindow app;
    // Dialog units to pixels through a dialog of the same template and font, made here.
    HWND probe = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                              reinterpret_cast<LPCDLGTEMPLATEA>(TemplateOf(IDD_ZENTAVO_DIALOG)),
                                              nullptr, IdleDialog, 0);
    ASSERT_NE(probe, nullptr);
    RECT whole{0, 0, 507, 351};
    ::MapDialogRect(probe, &whole);
    RECT client;
    ::GetClientRect(app.Main(), &client);
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);

    int order = 0;
    for (HWND child = ::GetWindow(app.Main(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT), ++order) {
        ASSERT_LT(order, static_cast<int>(GeneratorControls().size()));
        const ExpectedControl& want = GeneratorControls()[order];
        SCOPED_TRACE("control " + std::to_string(want.id));
        EXPECT_EQ(::GetDlgCtrlID(child), want.id);  // template order is window order
        // The dialog manager converts the place and the size each on its own.
        RECT place{want.x, want.y, want.cx, want.cy};
        ::MapDialogRect(probe, &place);
        RECT real;
        ::GetWindowRect(child, &real);
        ::MapWindowPoints(HWND_DESKTOP, app.Main(), reinterpret_cast<POINT*>(&real), 2);
        EXPECT_EQ(real.left, place.left);
        EXPECT_EQ(real.top, place.top);
        EXPECT_EQ(real.right - real.left, place.right);
        EXPECT_EQ(real.bottom - real.top, place.bottom);
    }
    EXPECT_EQ(order, 47);
    ::DestroyWindow(probe);
}

TEST(GeneratorTemplate, WindowOpensCentredInTheWorkArea) {
    ZentavoWindow app;
    RECT window, work;
    ::GetWindowRect(app.Main(), &window);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 2);
    EXPECT_EQ(::GetWindow(app.Main(), GW_OWNER), nullptr);
}

}  // namespace
