// zentavo-line.exe started as Explorer starts it for a folder dropped onto it:
// in a console of its own. It shows the folder's findings, says how to close
// and waits for a key; a key ends it. Run under Wine:
//   line_console_test.exe ZENTAVO-LINE.EXE FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int Fail(const char* why, const std::wstring& screen = L"") {
    std::printf("FAILED: %s\n", why);
    if (!screen.empty()) std::printf("the console held: %ls\n", screen.c_str());
    return 1;
}

// Every character of the console attached to.
std::wstring Screen() {
    HANDLE out = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (out == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(out, &info)) return L"";
    std::wstring screen(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(out, screen.data(), static_cast<DWORD>(screen.size()), COORD{0, 0}, &read);
    ::CloseHandle(out);
    screen.resize(read);
    return screen;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return Fail("usage: line_console_test ZENTAVO-LINE.EXE FOLDER");
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" \"" + argv[2] + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                          &startup, &process))
        return Fail("zentavo-line.exe did not start");
    // Its findings and the prompt, then it waits. It tells a console of its own by the processes attached to it
    // as it starts: this test attaches only once that is surely done (Wine starts a program in well under 2 s),
    // or it would see two and rightly not wait.
    std::wstring screen;
    for (int k = 0; k < 100 && screen.find(L"\x6309\x4EFB\x610F\x952E") == std::wstring::npos &&  // 按任意键
                    screen.find(L"Press any key") == std::wstring::npos;
         ++k) {
        ::Sleep(k == 0 ? 2000 : 100);
        ::FreeConsole();
        if (::AttachConsole(process.dwProcessId)) screen = Screen();
    }
    if (::WaitForSingleObject(process.hProcess, 1000) != WAIT_TIMEOUT) return Fail("it ended without waiting", screen);
    if (screen.find(L"mod.qova:2:1: error") == std::wstring::npos) return Fail("no finding in its console", screen);
    // A key ends it.
    HANDLE in = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2]{};
    for (int k = 0; k < 2; ++k) {
        keys[k].EventType = KEY_EVENT;
        keys[k].Event.KeyEvent.bKeyDown = k == 0;
        keys[k].Event.KeyEvent.wRepeatCount = 1;
        keys[k].Event.KeyEvent.wVirtualKeyCode = 'A';
        keys[k].Event.KeyEvent.uChar.UnicodeChar = L'a';
    }
    DWORD written = 0;
    if (in == INVALID_HANDLE_VALUE || !::WriteConsoleInputW(in, keys, 2, &written)) return Fail("no key could be sent");
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 3);
        return Fail("a key did not end it");
    }
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    if (status != 1) return Fail("its status is not 1 (findings)");
    std::printf("ok: the dropped folder's findings stayed until a key was pressed\n");
    return 0;
}
