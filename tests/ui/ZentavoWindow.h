#pragma once

// Drives a running Zentavo.exe from outside, through its real message paths:
// posted clicks and keys, WM_SETTEXT and WM_GETTEXT, the clipboard.
#include <windows.h>

#include <string>
#include <vector>

#include "DefinitionLine.h"

// The path of a program beside this test program.
std::string ProgramBesideTests(const char* fileName);

// CP936 bytes as UTF-8, for readable failure messages and X11 comparisons.
std::string ToUtf8(const std::string& cp936);
// CP936 bytes as UTF-16, and back, whatever the system's code page.
std::wstring WideOf(const std::string& cp936);
std::string Cp936Of(const std::wstring& wide);

class ZentavoWindow {
public:
    // Starts the program (a copy may be given) and waits for its window.
    explicit ZentavoWindow(const std::string& exePath = ProgramBesideTests("Zentavo.exe"));
    ~ZentavoWindow();  // ends the process if it is still running
    ZentavoWindow(const ZentavoWindow&) = delete;
    ZentavoWindow& operator=(const ZentavoWindow&) = delete;

    HWND Main() const { return m_main; }
    HWND Item(int id) const { return ::GetDlgItem(m_main, id); }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    HANDLE Process() const { return m_pi.hProcess; }
    DWORD ThreadId() const { return m_pi.dwThreadId; }

    std::string Text(int id) const { return TextOf(Item(id)); }
    void SetText(int id, const std::string& bytes) const;
    // Types the ten input slots, slot 1 first.
    void SetSlots(const std::string (&values)[10]) const;
    static std::string TextOf(HWND window);

    // Clicks a button and returns once the click has been handled, or once
    // a modal box that the click opened is showing.
    void Click(int id) const;
    // Posts a key press to a control, as the dialog manager receives it.
    void PostKey(int id, UINT vk) const;
    // Posts a message to the main window and waits until it has been handled.
    void PostAndSettle(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Waits until the program's queue has run everything posted so far.
    void Settle() const;

    // Visible top-level windows of the program other than its main window.
    std::vector<HWND> OtherWindows() const;
    // Waits for a box other than the main window to show; nullptr after the timeout.
    HWND WaitForBox(DWORD timeoutMs = 10000) const;
    // Closes a message box or dialog by its OK command and waits until it is gone.
    void CloseBox(HWND box, WPARAM command = IDOK) const;

    // True once the process has ended, waiting up to the timeout.
    bool WaitForExit(DWORD timeoutMs = 10000) const;

private:
    PROCESS_INFORMATION m_pi{};
    HWND m_main = nullptr;
};

// The ten slot texts as the composer takes them.
SlotValues ViewsOf(const std::string (&values)[10]);

// A resource of the built Zentavo.exe in locale 0x0804, read without running it.
HMODULE ProgramResources();
const BYTE* ProgramResource(LPCSTR type, int id);

// The clipboard's CF_TEXT item: every byte of the block (NUL included) and the
// size the block reports; present is false when there is no such item.
struct ClipboardText {
    bool present = false;
    std::string block;  // every byte of the block
    SIZE_T size = 0;
    LCID locale = 0;       // the CF_LOCALE item, 0 when there is none
    std::wstring unicode;  // CF_UNICODETEXT as the system gives it to Unicode programs
};
ClipboardText ReadClipboardText();
// Places a CF_TEXT item of our own, to see whether the program changes it.
void PlaceClipboardText(const std::string& bytes);
// Places what another program would: Unicode text and a format of its own.
void PlaceOtherProgramsContent();
// The format a test's other program registers.
UINT OtherProgramsFormat();
// The clipboard's formats in the order the clipboard lists them.
std::vector<UINT> ClipboardFormats();
