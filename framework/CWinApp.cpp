/*
 * Carries the program from WinMain to its exit code and answers help requests. The application
 * object must be constructed before WinMain runs, because its constructor sets the g_app pointer
 * that AfxWinMain reads. InitModule fills in the instance, title and help path first, so
 * InitApplication and InitInstance can use them; ExitInstance then gives the exit code, directly
 * or at the end of Run. For F1, MessageFilter sends ID_HELP to the dialog, while OnHelp hands a
 * heap-allocated request to a helper thread.
 */
#include "CWinApp.h"

#include "CString.h"
#include "CodePage.h"
#include "ModuleNames.h"
#include "CWnd.h"

namespace {

CWinApp* g_app = nullptr;
constexpr UINT kAppTitleString = 0xE000;
constexpr DWORD kDialogHelpTopicBase = 0x20000;
HHOOK g_msgFilterHook = nullptr;

// Inside a dialog's modal loop F1 becomes the help command of the dialog
// that holds the focus.
LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // The code is tested first because lParam is relied on as a MSG only for MSGF_DIALOGBOX.
    // Returning TRUE keeps the dialog from processing the key as well.
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        HWND dialog = ::GetAncestor(msg->hwnd, GA_ROOT);
        if (dialog) {
            ::SendMessageW(dialog, WM_COMMAND, ID_HELP, 0);
            return TRUE;
        }
    }
    return ::CallNextHookEx(g_msgFilterHook, code, wParam, lParam);
}

struct HelpRequest {
    HWND owner;
    WideText file;
    DWORD topic;
};

// Owns the request and frees it after the call, whether it runs on its own thread or directly from
// OnHelp.
DWORD WINAPI AskForHelp(LPVOID param) {
    const auto* request = static_cast<HelpRequest*>(param);
    ::WinHelpW(request->owner, request->file.c_str(), HELP_CONTEXT, request->topic);
    delete request;
    return 0;
}

}  // namespace

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

HINSTANCE AfxGetInstanceHandle() { return g_app && g_app->m_hInstance ? g_app->m_hInstance : ::GetModuleHandleA(nullptr); }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) {
    if (lpszAppName) m_appName = lpszAppName;
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

void CWinApp::InitModule(HINSTANCE hInstance) {
    m_hInstance = hInstance;

    // The path as the system names it: any folder name, whatever the code pages.
    WideText path(MAX_PATH);
    // A returned length equal to the size passed means the path was cut, so 260 units grow to 520
    // and the call repeats. A failed call returns 0 and leaves an empty path.
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(hInstance, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.Truncate(length);
            break;
        }
        path = WideText(path.size() * 2);
    }
    ModuleNames names = NamesOfModule(path.View());
    if (m_appName.empty()) {
        CString title;
        m_appName = title.LoadString(kAppTitleString) ? std::string(title.View()) : names.appName;
    }
    // The public pointers point into the member strings, so each is set only after its string has
    // its final value.
    m_pszAppName = m_appName.c_str();
    m_helpFilePathWide = names.helpFile;
    m_helpFilePath = TextFromWide(m_helpFilePathWide.View());
    m_pszHelpFilePath = m_helpFilePath.c_str();
}

ModuleNames NamesOfModule(std::wstring_view path) {
    const std::size_t lastSeparator = path.find_last_of(L"\\/:");
    const std::size_t nameStart = lastSeparator == std::wstring_view::npos ? 0 : lastSeparator + 1;
    std::size_t extension = path.rfind(L'.');
    // A dot in a folder name is no extension: in C:\a.b\prog the dot at 4 lies before the name at
    // 7, so the help file becomes C:\a.b\prog.HLP.
    if (extension == std::wstring_view::npos || extension < nameStart) extension = path.size();

    ModuleNames names;
    names.appName = TextFromWide(path.substr(nameStart, extension - nameStart));
    WideText helpFile(extension + 4);
    path.copy(helpFile.data(), extension);
    std::wstring_view(L".HLP").copy(helpFile.data() + extension, 4);
    names.helpFile = helpFile;
    return names;
}

int CWinApp::Run() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

void CWinApp::OnHelp() {
    HWND focus = ::GetFocus();
    HWND dialog = focus ? ::GetAncestor(focus, GA_ROOT) : nullptr;
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // A dialog's topic follows its template identifier, kept as its context help identifier.
    auto* request = new HelpRequest{main ? main : dialog, m_helpFilePathWide,
                                    dialog ? kDialogHelpTopicBase + ::GetWindowContextHelpId(dialog) : 0};
    // The help program may hold the call until the user dismisses its own report
    // (a missing file, say); asked from a thread of its own, the window stays usable.
    HANDLE thread = ::CreateThread(nullptr, 0, AskForHelp, request, 0, nullptr);
    if (thread) {
        ::CloseHandle(thread);
    } else {
        // Without a thread the call runs here and may block, but the request is still freed.
        AskForHelp(request);
    }
}

int AfxWinMain(HINSTANCE hInstance, LPSTR) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->InitModule(hInstance);
    // Installed before InitInstance, which may itself run modal dialogs that need F1.
    g_msgFilterHook = ::SetWindowsHookExW(WH_MSGFILTER, MessageFilter, nullptr, ::GetCurrentThreadId());

    int exitCode;
    if (!app->InitApplication() || !app->InitInstance()) {
        // No message loop: straight to the exit processing.
        exitCode = app->ExitInstance();
    } else {
        exitCode = app->Run();
    }
    if (g_msgFilterHook) ::UnhookWindowsHookEx(g_msgFilterHook);
    return exitCode;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) { return AfxWinMain(hInstance, lpCmdLine); }
