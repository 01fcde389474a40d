#pragma once

#include "Afx.h"
#include "CodePage.h"

// A menu handle that someone else owns, such as a window's system menu.
class CMenu {
public:
    HMENU m_hMenu = nullptr;

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr) {
        if (!lpszNewItem || (nFlags & (MF_BITMAP | MF_OWNERDRAW)))
            return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, reinterpret_cast<LPCWSTR>(lpszNewItem));
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, WideFromText(lpszNewItem).c_str());
    }
};
