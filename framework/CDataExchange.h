#pragma once

#include "CWnd.h"

// The direction and the window of one data exchange.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;  // true: box to member; false: member to box
    CWnd* m_pDlgWnd;
};

// Binds an edit box to a string member; no validation, so it never fails.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
