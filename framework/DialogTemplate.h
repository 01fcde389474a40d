#pragma once

// The headers of the two forms of dialog template, and what the framework
// reads from them.
#include "Afx.h"

// The extended form's header (DLGTEMPLATEEX), which the system's headers do not declare.
#pragma pack(push, 2)
struct DLGTEMPLATEEX_HEADER {
    WORD dlgVer;     // 1
    WORD signature;  // 0xFFFF
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)

// Whether a template (either form) stands at (0, 0) without asking the
// dialog manager to centre it: the framework then centres the dialog itself.
bool TemplateStandsAtOrigin(const void* dialogTemplate);
