#pragma once

// Our thin application framework over the Win32 API: the application object,
// dialogs with message maps and data exchange, and a few small helpers.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The framework's help command, sent when the user presses F1 in a dialog.
#define ID_HELP 0xE146

class CWinApp;

// The one application object of the process.
CWinApp* AfxGetApp();
// The application's name: string 0xE000 if it exists, else the executable's
// file name without directory and extension.
LPCSTR AfxGetAppName();
// The module the program runs from.
HINSTANCE AfxGetInstanceHandle();

// ActiveX hosting needs no set-up here: no template holds such a control.
inline void AfxEnableControlContainer() {}
