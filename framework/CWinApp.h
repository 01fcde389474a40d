#pragma once

#include <string>

#include "Afx.h"
#include "CodePage.h"
#include "MessageMap.h"

class CWnd;

// The application. Its one global object registers itself when constructed;
// the entry point then initialises it and runs InitInstance.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    // Starts the program; returning FALSE ends it without a message loop.
    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return m_nExitCode; }

    HICON LoadIcon(UINT nIDResource) const {
        return ::LoadIconW(m_hInstance, MAKEINTRESOURCEW(nIDResource));
    }
    // Controls look three-dimensional by themselves on Windows 4.0 and later.
    void Enable3dControlsStatic() {}

    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    CWnd* m_pMainWnd = nullptr;

protected:
    // Runs for the help command (F1): opens the help file at the topic of the dialog that has the focus.
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    friend int AfxWinMain(HINSTANCE, LPSTR);
    void InitModule(HINSTANCE hInstance);

    std::string m_appName;
    std::string m_helpFilePath;
    WideText m_helpFilePathWide;  // the same, as the system names the file
    int m_nExitCode = 0;
};

// The framework's entry: initialise, InitInstance, then the loop or the exit.
int AfxWinMain(HINSTANCE hInstance, LPSTR lpCmdLine);
