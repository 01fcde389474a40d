/*
 * Starts the program under test, finds its main window by polling, and then works it only through
 * window messages, process handles and the clipboard. Actions are posted and then waited for,
 * because a sent click that opens a modal box would not return until that box closed. Each wait
 * for a window, a box or the clipboard goes through one polling helper with a time limit. Texts
 * cross the process border as UTF-16 and are turned into code page 936 bytes on this side. The
 * object owns the process handles and ends a program that is still running when it is destroyed.
 */
#include "ZentavoWindow.h"

#include <stdexcept>

#include "resource.h"

namespace {

constexpr DWORD kStepMs = 20;

// Polls a condition until it holds or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    // The unsigned difference stays right when the tick count wraps to zero. The condition is
    // tested before the time, so it runs at least once even with a timeout of 0.
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(kStepMs);
    }
    return true;
}

// Carries the search through the single LPARAM of EnumWindows. The vector belongs to the caller
// and outlives the search, as EnumWindows returns only after the last callback.
struct WindowSearch {
    DWORD processId;
    HWND main;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectWindows(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    // With main null, as during start-up, no window of the process is left out.
    if (pid == search->processId && window != search->main && ::IsWindowVisible(window))
        search->found->push_back(window);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

std::vector<HWND> VisibleWindowsOf(DWORD processId, HWND except) {
    std::vector<HWND> found;
    WindowSearch search{processId, except, &found};
    ::EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
    return found;
}

}  // namespace

std::string ProgramBesideTests(const char* fileName) {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, length);
    // Keeps the last separator, so "C:\t\tests.exe" leaves "C:\t\". Without a separator, npos + 1
    // wraps to 0 and the directory is empty.
    dir.resize(dir.find_last_of("\\/") + 1);
    return dir + fileName;
}

std::wstring WideOf(const std::string& cp936) {
    // The first call only measures. The length is given explicitly, so no NUL is counted and
    // embedded ones survive; empty input gives an empty string.
    const int wide = ::MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), nullptr, 0);
    std::wstring text(wide, L'\0');
    ::MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), text.data(), wide);
    return text;
}

std::string Cp936Of(const std::wstring& wide) {
    // Characters the code page lacks become a best fit or its default character, so a round trip
    // through here can lose text.
    const int n = ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

std::string ToUtf8(const std::string& cp936) {
    const std::wstring text = WideOf(cp936);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

ZentavoWindow::ZentavoWindow(const std::string& exePath) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // The quotes keep a path with spaces as one argument.
    std::string commandLine = "\"" + exePath + "\"";
    // Wine now and then refuses a start while the last program of the test ends: it is tried again.
    for (int attempt = 0;; ++attempt) {
        if (::CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            break;
        // Attempts count from 0, so the fifth failure throws, after four pauses of 200 ms.
        if (attempt == 4)
            throw std::runtime_error("cannot start " + exePath + " (error " + std::to_string(::GetLastError()) + ")");
        ::Sleep(200);
    }
    ::WaitForInputIdle(m_pi.hProcess, 10000);
    WaitUntil(
        [&] {
            for (HWND window : VisibleWindowsOf(m_pi.dwProcessId, nullptr)) {
                char className[16] = {};
                ::GetClassNameA(window, className, sizeof className);
                // Message boxes share the class #32770 and may share the title, so the generate
                // button is what settles that this is the main window.
                if (std::string(className) == "#32770" && TextOf(window) == "Zentavo" && ::GetDlgItem(window, IDC_GENERATE)) {
                    m_main = window;
                    return true;
                }
            }
            return false;
        },
        15000);
    if (!m_main) throw std::runtime_error("the window of " + exePath + " did not appear");
}

ZentavoWindow::~ZentavoWindow() {
    // A wait of zero only asks for the state: WAIT_TIMEOUT means the process is still running.
    if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_pi.hProcess, 1);
        ::WaitForSingleObject(m_pi.hProcess, 5000);
    }
    ::CloseHandle(m_pi.hThread);
    ::CloseHandle(m_pi.hProcess);
}

// Texts are read and written as Unicode and converted with code page 936 here,
// so that the tests see the same bytes whatever the system's code page.
std::string ZentavoWindow::TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return "<no answer>";
    // One extra character for the NUL that WM_GETTEXT writes but does not count. For "item" the
    // buffer holds 5, 4 are reported copied, and the resize drops the rest.
    std::wstring wide(length + 1, L'\0');
    const LRESULT copied = ::SendMessageW(window, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return Cp936Of(wide);
}

void ZentavoWindow::SetText(int id, const std::string& bytes) const {
    ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideOf(bytes).c_str()));
}

void ZentavoWindow::SetSlots(const std::string (&values)[10]) const {
    // The tenth value lands in the remark box, whose identifier follows the nine before it.
    for (int slot = 0; slot < 10; ++slot) SetText(IDC_SLOT1 + slot, values[slot]);
}

SlotValues ViewsOf(const std::string (&values)[10]) {
    SlotValues views;
    for (int slot = 0; slot < 10; ++slot) views[slot] = values[slot];
    return views;
}

HMODULE ProgramResources() {
    // Loaded once and never released, so pointers from ProgramResource stay valid until the tests
    // end. As a data file, the program is mapped without running its code.
    static HMODULE exe = ::LoadLibraryExA(ProgramBesideTests("Zentavo.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return exe;
}

const BYTE* ProgramResource(LPCSTR type, int id) {
    HRSRC found = ::FindResourceExA(ProgramResources(), type, MAKEINTRESOURCEA(id),
                                    MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    if (!found) return nullptr;
    return static_cast<const BYTE*>(::LockResource(::LoadResource(ProgramResources(), found)));
}

void ZentavoWindow::Settle() const {
    // Posted messages run in order: once the marker posted last is handled,
    // so is everything posted before it. The program never reads this flag.
    HWND marker = Item(IDC_REMARK);
    // The flag is cleared by a sent message, which is answered before the marker is posted; an old
    // TRUE would end the wait at once. A modal box's own message loop also handles the marker, so
    // this returns while a box is open.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(marker, EM_SETMODIFY, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &result);
    ::PostMessageA(marker, EM_SETMODIFY, TRUE, 0);
    WaitUntil(
        [&] {
            DWORD_PTR modified = 0;
            // No answer counts as settled: the window may have been destroyed by the very message
            // waited for.
            if (!::SendMessageTimeoutA(marker, EM_GETMODIFY, 0, 0, SMTO_ABORTIFHUNG, 1000, &modified)) return true;
            return modified != 0 || !::IsWindow(marker);
        },
        10000);
}

void ZentavoWindow::Click(int id) const {
    ::PostMessageA(Item(id), BM_CLICK, 0, 0);
    Settle();
}

// The last arguments are the key data: a repeat count of 1, and for the release also the two top
// bits, which mark a key that was down and is going up.
void ZentavoWindow::PostKey(int id, UINT vk) const {
    ::PostMessageA(Item(id), WM_KEYDOWN, vk, 1);
    ::PostMessageA(Item(id), WM_KEYUP, vk, 0xC0000001);
}

void ZentavoWindow::PostAndSettle(UINT message, WPARAM wParam, LPARAM lParam) const {
    ::PostMessageA(m_main, message, wParam, lParam);
    Settle();
}

std::vector<HWND> ZentavoWindow::OtherWindows() const { return VisibleWindowsOf(m_pi.dwProcessId, m_main); }

HWND ZentavoWindow::WaitForBox(DWORD timeoutMs) const {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : OtherWindows()) {
                char className[16] = {};
                ::GetClassNameA(window, className, sizeof className);
                // Other visible windows of the process are passed over; only the dialog class
                // counts as a box.
                if (std::string(className) == "#32770") {
                    box = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return box;
}

void ZentavoWindow::CloseBox(HWND box, WPARAM command) const {
    ::PostMessageA(box, WM_COMMAND, command, 0);
    WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10000);
    // A modal box disables its owner, and the next step needs the main window enabled again.
    WaitUntil([&] { return ::IsWindowEnabled(m_main) != FALSE; }, 5000);
}

bool ZentavoWindow::WaitForExit(DWORD timeoutMs) const {
    return ::WaitForSingleObject(m_pi.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

ClipboardText ReadClipboardText() {
    ClipboardText text;
    // Opening fails while another program holds the clipboard, so it is retried. If it never
    // opens, the result looks the same as a clipboard without text.
    if (!WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 5000)) return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        text.present = true;
        // GlobalSize may report more than was asked for at allocation, so the block can hold bytes
        // after the text's NUL.
        text.size = ::GlobalSize(data);
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
            text.block.assign(bytes, text.size);
            ::GlobalUnlock(data);
        }
    }
    if (HANDLE data = ::GetClipboardData(CF_LOCALE)) {
        if (const LCID* locale = static_cast<const LCID*>(::GlobalLock(data))) {
            text.locale = *locale;
            ::GlobalUnlock(data);
        }
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* wide = static_cast<const wchar_t*>(::GlobalLock(data))) {
            // Unlike the block above, this copy stops at the first NUL.
            text.unicode = wide;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// Registering the same name again gives the same number, so each call agrees with the earlier
// ones.
UINT OtherProgramsFormat() { return ::RegisterClipboardFormatA("Zentavo test: another program's data"); }

void PlaceOtherProgramsContent() {
    WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 5000);
    ::EmptyClipboard();
    const std::wstring text = L"another program's text";
    // SetClipboardData needs movable memory and takes ownership of it on success, so the handle is
    // not freed here.
    HGLOBAL unicode = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(::GlobalLock(unicode), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(unicode);
    ::SetClipboardData(CF_UNICODETEXT, unicode);
    HGLOBAL own = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    // Three bytes and the literal's closing NUL make the four.
    memcpy(::GlobalLock(own), "\1\2\3", 4);
    ::GlobalUnlock(own);
    ::SetClipboardData(OtherProgramsFormat(), own);
    ::CloseClipboard();
}

std::vector<UINT> ClipboardFormats() {
    std::vector<UINT> formats;
    if (!WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 5000)) return formats;
    // Starting from 0 gives the first format, and 0 comes back after the last. Formats the system
    // can convert to are listed too.
    for (UINT format = ::EnumClipboardFormats(0); format; format = ::EnumClipboardFormats(format))
        formats.push_back(format);
    ::CloseClipboard();
    return formats;
}

void PlaceClipboardText(const std::string& bytes) {
    WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 5000);
    ::EmptyClipboard();
    // The extra byte holds the NUL that CF_TEXT needs at its end.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    char* out = static_cast<char*>(::GlobalLock(block));
    memcpy(out, bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
}
