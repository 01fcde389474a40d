#pragma once

#include "CDataExchange.h"
#include "CWnd.h"

// A modal dialog made from a dialog template of the program's resources.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

    // Runs the dialog until it ends; its result, or -1 when it cannot be created.
    virtual INT_PTR DoModal();

protected:
    // Runs once the controls exist, before the dialog shows: member to box.
    virtual BOOL OnInitDialog();
    // Runs for IDOK (Enter in an edit box): box to member, then end.
    virtual void OnOK();
    // Runs for IDCANCEL (Esc, the close box, Alt+F4): end.
    virtual void OnCancel();
    void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

    UINT m_nIDHelp;  // the template identifier, also the dialog's help topic
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleInitDialog();
    bool TemplateStandsAtOrigin() const;
};
