// What only the program's own process can see, read by the probe DLL loaded
// into it: the window's icons and drag icon, the system menu's About entry,
// and the icon painted in the middle of the minimised window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "ExpectedTemplate.h"
#include "ZentavoWindow.h"
#include "probe/ProbeReport.h"

namespace {

// Loads the probe into the running program and returns its report.
std::unique_ptr<probe::Report> AskProbe(const ZentavoWindow& app, probe::Request request) {
    char memoryName[64], eventName[64];
    probe::NamesFor(app.ProcessId(), memoryName, eventName);
    HANDLE memory = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(probe::Report),
                                         memoryName);
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, eventName);
    auto* shared = static_cast<probe::Report*>(::MapViewOfFile(memory, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    std::memset(shared, 0, sizeof *shared);
    shared->request = request;

    // LoadLibraryW of the probe's path, run by a thread of the program.
    const std::wstring path = WideOf(ProgramBesideTests("zentavo_probe.dll"));
    const SIZE_T bytes = (path.size() + 1) * sizeof(wchar_t);
    void* remote = ::VirtualAllocEx(app.Process(), nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ::WriteProcessMemory(app.Process(), remote, path.c_str(), bytes, nullptr);
    auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "LoadLibraryW")));
    HANDLE thread = ::CreateRemoteThread(app.Process(), nullptr, 0, loadLibrary, remote, 0, nullptr);
    const bool answered = thread && ::WaitForSingleObject(done, 15000) == WAIT_OBJECT_0;
    if (thread) {
        ::WaitForSingleObject(thread, 5000);
        ::CloseHandle(thread);
    }
    ::VirtualFreeEx(app.Process(), remote, 0, MEM_RELEASE);

    auto report = std::make_unique<probe::Report>();
    std::memcpy(report.get(), shared, sizeof *report);
    ::UnmapViewOfFile(shared);
    ::CloseHandle(memory);
    ::CloseHandle(done);
    if (!answered || !report->done) return nullptr;
    return report;
}

bool SamePixels(const probe::IconPixels& a, const probe::IconPixels& b) {
    return std::memcmp(a, b, sizeof(probe::IconPixels)) == 0;
}

TEST(Application, TheWindowsIconsAndDragIconAreIcon128) {
    ZentavoWindow app;
    const auto report = AskProbe(app, probe::Request::IconsAndMenu);
    ASSERT_NE(report, nullptr) << "the probe did not answer";
    // The program's icon is a real picture, not the background alone.
    const DWORD background = report->programIcon[0];
    EXPECT_GT(std::count_if(std::begin(report->programIcon), std::end(report->programIcon),
                            [&](DWORD pixel) { return pixel != background; }),
              500);
    EXPECT_TRUE(report->hasBigIcon);
    EXPECT_TRUE(report->hasSmallIcon);
    EXPECT_TRUE(report->hasDragIcon);
    EXPECT_TRUE(SamePixels(report->bigIcon, report->programIcon)) << "big icon";
    EXPECT_TRUE(SamePixels(report->smallIcon, report->programIcon)) << "small icon";
    EXPECT_TRUE(SamePixels(report->dragIcon, report->programIcon)) << "drag icon";
}

TEST(Application, TheSystemMenuEndsWithASeparatorAndTheAboutEntry) {
    ZentavoWindow app;
    const auto report = AskProbe(app, probe::Request::IconsAndMenu);
    ASSERT_NE(report, nullptr) << "the probe did not answer";
    ASSERT_GE(report->menuItems, 2);
    EXPECT_TRUE(report->lastTypes[0] & MFT_SEPARATOR) << "type " << report->lastTypes[0];
    EXPECT_FALSE(report->lastTypes[1] & MFT_SEPARATOR);
    EXPECT_EQ(report->lastIds[1], 0x0010u);
    EXPECT_EQ(Cp936Of(report->lastTexts[1]), "关于 Zentavo(&A)...");
}

TEST(Application, MinimisedTheWindowPaintsItsIconInTheMiddle) {
    ZentavoWindow app;
    app.PostAndSettle(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(::IsIconic(app.Main()));
    const auto report = AskProbe(app, probe::Request::MinimisedPaint);
    ASSERT_NE(report, nullptr) << "the probe did not answer";
    EXPECT_TRUE(report->iconic);
    // The background behind the icon first, then the icon once, centred with the
    // odd pixel to the right and below, the division truncating toward zero.
    EXPECT_EQ(report->iconBackgroundErases, 1);
    ASSERT_EQ(report->iconsDrawn, 1);
    EXPECT_TRUE(report->drawnIntoPaintDc);
    const int width = report->client.right - report->client.left;
    const int height = report->client.bottom - report->client.top;
    EXPECT_EQ(report->drawnX, (width - report->iconCx + 1) / 2) << "client " << width << " x " << height;
    EXPECT_EQ(report->drawnY, (height - report->iconCy + 1) / 2);
    EXPECT_TRUE(SamePixels(report->drawnIcon, report->programIcon)) << "the drawn icon is not icon 128";

    app.PostAndSettle(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsIconic(app.Main()));
    app.Click(IDC_SELECT_FOOD);
    EXPECT_EQ(app.Text(kSlotLabels[4]), "饱和值 x.x");
}

}  // namespace
