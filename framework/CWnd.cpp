/*
 * Wraps Win32 calls on one window handle, converting text between code page 936 and UTF-16 on the
 * way. UpdateData builds a CDataExchange and passes it to DoDataExchange, where an override can
 * use DDX_Text to move text in the direction the flag gives. OnWndMsg sends a message through the
 * message map, and a handler that calls Default makes it report the message as unhandled.
 */
#include "CWnd.h"

#include "CDataExchange.h"
#include "CodePage.h"
#include "CRect.h"

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
    ::SetDlgItemTextW(m_hWnd, nID, WideFromText(lpszString ? lpszString : "").c_str());
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    HWND control = ::GetDlgItem(m_hWnd, nID);
    const int length = control ? ::GetWindowTextLengthW(control) : 0;
    WideText wide(static_cast<std::size_t>(length));
    const int copied = length > 0 ? ::GetWindowTextW(control, wide.data(), length + 1) : 0;
    // The reported length can exceed the text actually copied, so the copied count decides. A
    // missing control or a failed read gives an empty string, and the return value counts bytes,
    // not characters.
    wide.Truncate(copied > 0 ? copied : 0);
    rString = CString(TextFromWide(wide.View()));
    return rString.GetLength();
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBoxW(m_hWnd, WideFromText(lpszText ? lpszText : "").c_str(),
                         WideFromText(lpszCaption ? lpszCaption : AfxGetAppName()).c_str(), nType);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    m_systemMenu.m_hMenu = ::GetSystemMenu(m_hWnd, bRevert);
    // The result points to a member of this window, so the next call overwrites its handle.
    return m_systemMenu.m_hMenu ? &m_systemMenu : nullptr;
}

void CWnd::CenterWindow() {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const CRect area(monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom);

    CRect centreOn = area;
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, centreOn);

    CRect window;
    ::GetWindowRect(m_hWnd, window);
    int x = (centreOn.left + centreOn.right) / 2 - window.Width() / 2;
    int y = (centreOn.top + centreOn.bottom) / 2 - window.Height() / 2;
    // Keep the window inside the work area where it fits.
    if (x + window.Width() > area.right) x = area.right - window.Width();
    // Left and top are corrected last so that an oversized window keeps its top-left corner
    // visible: 1000 wide in an area from 0 to 800, x goes from -100 to -200, then to 0.
    if (x < area.left) x = area.left;
    if (y + window.Height() > area.bottom) y = area.bottom - window.Height();
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A handler may run a modal loop that handles further messages of this window.
    const bool outer = m_bDefaultRequested;
    m_bDefaultRequested = false;
    const bool handled = HandleMessage(message, wParam, lParam, result) && !m_bDefaultRequested;
    // Restoring the saved flag keeps a Default call that an outer handler made before its modal
    // loop.
    m_bDefaultRequested = outer;
    return handled;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}
