#include "Zentavo.h"

#include "ZentavoDlg.h"

BEGIN_MESSAGE_MAP(CZentavoApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

// The one application object; constructing it registers it with the framework.
CZentavoApp theApp;

BOOL CZentavoApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CZentavoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The window was the whole program: end without entering a message loop.
    return FALSE;
}
