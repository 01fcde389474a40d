/*
 * Finds a message's handler by searching the target's own map and then its base maps, ending at
 * the empty root map of CCmdTarget.
 */
#include "MessageMap.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const UINT code = HIWORD(wParam);
    const UINT id = LOWORD(wParam);
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage; ++entry) {
            if (entry->nMessage != message) continue;
            // Only WM_COMMAND compares code and identifier: a click on button 1039 arrives as
            // wParam 0x0000040F, code 0 and identifier 0x040F.
            if (message == WM_COMMAND && (entry->nCode != code || entry->nID != id)) continue;
            result = entry->pfn(this, wParam, lParam);
            return true;
        }
    }
    return false;
}
