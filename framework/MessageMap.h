#pragma once

#include "Afx.h"

class CCmdTarget;

// A handler entry calls one member of the map's class; the function adapts
// the message's parameters to the member's arguments.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // 0 ends the map
    UINT nCode;     // WM_COMMAND only: the notification code (0 for a click or a command)
    UINT nID;       // WM_COMMAND only: the control or command identifier
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // nullptr for the root map
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Anything with a message map. Entries are matched in declaration order,
// the class's own map before its base map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the first entry that matches; false when no map has one.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const AFX_MSGMAP* GetThisMessageMap();    \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                   \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                 \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                    \
        {0, 0, 0, nullptr}};                                                 \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                         \
    }

#define AFX_HANDLER(call)                                                     \
    [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {         \
        ThisClass* self = static_cast<ThisClass*>(target);                    \
        (void)self, (void)wParam, (void)lParam;                               \
        call;                                                                 \
    }

// A command from a menu, an accelerator or a button click.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), AFX_HANDLER(self->memberFxn(); return 0)},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), AFX_HANDLER(self->memberFxn(); return 0)},
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, AFX_HANDLER(self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0)},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, AFX_HANDLER(self->OnPaint(); return 0)},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, AFX_HANDLER(return reinterpret_cast<LRESULT>(self->OnQueryDragIcon()))},
