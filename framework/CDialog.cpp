#include "CDialog.h"

#include "CRect.h"
#include "DialogTemplate.h"
#include "CWinApp.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() {
    // Without a parent the application's main window owns the dialog, unless
    // this dialog is the main window itself.
    HWND owner = nullptr;
    if (m_pParentWnd) {
        owner = m_pParentWnd->m_hWnd;
    } else if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd && app->m_pMainWnd != this) {
        owner = app->m_pMainWnd->m_hWnd;
    }
    // A Unicode dialog: its controls hold what the user types whatever the system's code page.
    const INT_PTR result = ::DialogBoxParamW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(m_nIDHelp), owner,
                                             DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    // The main window is gone: the application no longer has one.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CDialog::HandleInitDialog() {
    CRect before;
    ::GetWindowRect(m_hWnd, before);
    const BOOL result = OnInitDialog();
    // A template placed at (0, 0) opens centred, unless the dialog moved itself.
    CRect after;
    ::GetWindowRect(m_hWnd, after);
    if (TemplateStandsAtOrigin() && before.left == after.left && before.top == after.top) CenterWindow();
    return result;
}

bool CDialog::TemplateStandsAtOrigin() const {
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(m_nIDHelp), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    const void* data = resource ? ::LockResource(::LoadResource(module, resource)) : nullptr;
    return data && ::TemplateStandsAtOrigin(data);
}

bool TemplateStandsAtOrigin(const void* dialogTemplate) {
    const auto* extended = static_cast<const DLGTEMPLATEEX_HEADER*>(dialogTemplate);
    if (extended->dlgVer == 1 && extended->signature == 0xFFFF)
        return extended->x == 0 && extended->y == 0 && !(extended->style & DS_CENTER);
    const auto* classic = static_cast<const DLGTEMPLATE*>(dialogTemplate);
    return classic->x == 0 && classic->y == 0 && !(classic->style & DS_CENTER);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        self->m_hWnd = hWnd;
        ::SetWindowContextHelpId(hWnd, self->m_nIDHelp);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        return self->HandleInitDialog();
    }
    self = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    if (!self) return FALSE;

    LRESULT result = 0;
    bool handled = self->OnWndMsg(message, wParam, lParam, result);
    // Commands the dialog does not handle go on to the application (F1 help).
    if (!handled && message == WM_COMMAND && AfxGetApp())
        handled = AfxGetApp()->HandleMessage(message, wParam, lParam, result);
    if (!handled) return FALSE;

    switch (message) {
        // These return their result straight from the dialog procedure.
        case WM_QUERYDRAGICON:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return static_cast<INT_PTR>(result);
        default:
            ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
            return TRUE;
    }
}
