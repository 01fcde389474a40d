#pragma once

#include "CWinApp.h"

// The application: starts straight into the generator window and ends when it closes.
class CZentavoApp : public CWinApp {
public:
    CZentavoApp() = default;
    ~CZentavoApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
