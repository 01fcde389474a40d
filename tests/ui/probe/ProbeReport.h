#pragma once

// What the probe, loaded into the running Zentavo.exe, reports to the UI tests
// through shared memory: facts that Wine does not give to other processes.
#include <windows.h>

namespace probe {

constexpr int kIconSide = 32;

enum class Request : DWORD { IconsAndMenu = 1, MinimisedPaint = 2 };

// 32-bit pixels, top row first, of an icon drawn over a background.
using IconPixels = DWORD[kIconSide * kIconSide];

struct Report {
    Request request;  // set by the test before it loads the probe
    LONG done;        // set by the probe when the report is complete

    // The window's icons and the program's icon 128, each drawn at 32 x 32 over one background.
    BOOL hasBigIcon, hasSmallIcon, hasDragIcon;
    IconPixels programIcon, bigIcon, smallIcon, dragIcon;

    // The system menu's last two entries.
    int menuItems;
    UINT lastTypes[2];
    UINT lastIds[2];
    wchar_t lastTexts[2][64];

    // The minimised window painted once: its client area (empty on Wine and on
    // today's Windows), and every icon drawing and background erase that the
    // painting asked the system for, seen at the program's own imports.
    BOOL iconic;
    RECT client;
    int iconCx, iconCy;
    int iconsDrawn;
    int drawnX, drawnY;
    IconPixels drawnIcon;  // the icon it drew, drawn again here at 32 x 32
    BOOL drawnIntoPaintDc;  // into the device context that the erase was asked for
    int iconBackgroundErases;
};

// The names of the shared memory and the event, for one process of the program.
inline void NamesFor(DWORD processId, char (&memory)[64], char (&event)[64]) {
    wsprintfA(memory, "Local\\ZentavoProbe.%lu", processId);
    wsprintfA(event, "Local\\ZentavoProbeDone.%lu", processId);
}

}  // namespace probe
