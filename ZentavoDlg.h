#pragma once

#include "CDialog.h"
#include "DefinitionLine.h"
#include "res/resource.h"

// The generator window: the 22 selector buttons, the ten input slots, the
// generate button, the output box and the help text.
class CZentavoDlg : public CDialog {
public:
    explicit CZentavoDlg(CWnd* pParent = nullptr);
    ~CZentavoDlg() override = default;

    enum { IDD = IDD_ZENTAVO_DIALOG };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Runs when a selector button is clicked: relabels the window for the kind.
    void SelectKind(int kind);
    // Runs when "生成代码" is clicked: composes the line, shows and exports it.
    void OnGenerate();
    // Places the line on the clipboard as text; true when it is there.
    bool CopyToClipboard(const CString& line);
    // Tags the clipboard's text as Simplified Chinese (code page 936); the clipboard is open.
    static void PlaceTextLocale();

    // Runs for every system command: the About entry opens the About box.
    void OnSysCommand(UINT nID, LPARAM lParam);
    // Runs when the window needs painting: draws the icon while minimised.
    void OnPaint();
    // Runs when the minimised window is dragged: the icon to show.
    HCURSOR OnQueryDragIcon();

    CString m_strKeyword;
    CString m_strLine;
    CString m_strSlot[kSlotCount];
    int m_nKind;
    CString m_strEdit[11];
    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};

// The About box, opened from the system menu.
class CAboutBox : public CDialog {
public:
    CAboutBox();
    ~CAboutBox() override = default;

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
