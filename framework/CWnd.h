#pragma once

#include "Afx.h"
#include "CMenu.h"
#include "CString.h"
#include "MessageMap.h"

class CDataExchange;

// A window of ours: its handle, the message map it dispatches through, and
// the few window operations the program uses.
class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;


    void SetDlgItemText(int nID, LPCSTR lpszString);
    // Reads the control's whole text, however long.
    int GetDlgItemText(int nID, CString& rString) const;

    // A message box owned by this window; without a caption, the application's name.
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    CMenu* GetSystemMenu(BOOL bRevert);
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Centres the window over its owner, or in the work area without one.
    void CenterWindow();

    // Runs the data exchange: box to member when bSaveAndValidate, else member to box.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Leaves the message being handled to the system's default processing.
    void Default() { m_bDefaultRequested = true; }
    // Runs for WM_SYSCOMMAND when a map sends it here: the system carries out the command.
    void OnSysCommand(UINT nID, LPARAM lParam);
    // Runs for WM_PAINT when a map sends it here: the system paints.
    void OnPaint();

    // Dispatches through the message map; false when the system should handle it.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    bool m_bDefaultRequested = false;
    CMenu m_systemMenu;
};
