#include "ZentavoDlg.h"

#include <cstring>

#include "CPaintDC.h"
#include "CRect.h"
#include "CWinApp.h"
#include "CentredIcon.h"

namespace {

// The command of the About entry in the system menu. The system keeps the
// low four bits of a system command and the values from 0xF000 for itself.
constexpr UINT ID_SYSMENU_ABOUT = 0x0010;

constexpr char kCopiedMessage[] = "代码已复制到粘贴板!!!";

// The label controls of input slots 1 to 10, in slot order.
constexpr int kSlotLabelIds[kSlotCount] = {
    IDC_SLOT1_LABEL, IDC_SLOT2_LABEL, IDC_SLOT3_LABEL, IDC_SLOT4_LABEL, IDC_SLOT5_LABEL,
    IDC_SLOT6_LABEL, IDC_SLOT7_LABEL, IDC_SLOT8_LABEL, IDC_SLOT9_LABEL, IDC_REMARK_LABEL,
};

}  // namespace

// A selector button's entry: its click selects its own kind.
#define ON_SELECT_KIND(buttonId, kind) \
    {WM_COMMAND, BN_CLICKED, buttonId, AFX_HANDLER(self->SelectKind(kind); return 0)},

BEGIN_MESSAGE_MAP(CZentavoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_GENERATE, OnGenerate)
    ON_SELECT_KIND(IDC_SELECT_BLOCK, EntryKind::Block)
    ON_SELECT_KIND(IDC_SELECT_ITEM, EntryKind::Item)
    ON_SELECT_KIND(IDC_SELECT_TOOL, EntryKind::Tool)
    ON_SELECT_KIND(IDC_SELECT_ARMOR, EntryKind::Armor)
    ON_SELECT_KIND(IDC_SELECT_FOOD, EntryKind::Food)
    ON_SELECT_KIND(IDC_SELECT_RECORD, EntryKind::Record)
    ON_SELECT_KIND(IDC_SELECT_WORLDGEN, EntryKind::Worldgen)
    ON_SELECT_KIND(IDC_SELECT_TOOL_MATERIAL, EntryKind::ToolMaterial)
    ON_SELECT_KIND(IDC_SELECT_ARMOR_MATERIAL, EntryKind::ArmorMaterial)
    ON_SELECT_KIND(IDC_SELECT_SMELTING, EntryKind::Smelting)
    ON_SELECT_KIND(IDC_SELECT_FUEL, EntryKind::Fuel)
    ON_SELECT_KIND(IDC_SELECT_CRAFTING, EntryKind::Crafting)
    ON_SELECT_KIND(IDC_SELECT_CUSTOM_CRAFTING, EntryKind::CustomCrafting)
    ON_SELECT_KIND(IDC_SELECT_SHAPELESS_CRAFTING, EntryKind::ShapelessCrafting)
    ON_SELECT_KIND(IDC_SELECT_LOOT_ADD, EntryKind::LootAdd)
    ON_SELECT_KIND(IDC_SELECT_BLOCK_RENAME, EntryKind::BlockRename)
    ON_SELECT_KIND(IDC_SELECT_FURNACE, EntryKind::Furnace)
    ON_SELECT_KIND(IDC_SELECT_FURNACE_FUEL, EntryKind::FurnaceFuel)
    ON_SELECT_KIND(IDC_SELECT_FURNACE_RECIPE, EntryKind::FurnaceRecipe)
    ON_SELECT_KIND(IDC_SELECT_ITEM_RENAME, EntryKind::ItemRename)
    ON_SELECT_KIND(IDC_SELECT_BLOCK_RETEXTURE, EntryKind::BlockRetexture)
    ON_SELECT_KIND(IDC_SELECT_ITEM_RETEXTURE, EntryKind::ItemRetexture)
END_MESSAGE_MAP()

CZentavoDlg::CZentavoDlg(CWnd* pParent) : CDialog(IDD, pParent), m_nKind(EntryKind::None) {
    for (CString& text : m_strEdit) text = "";
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CZentavoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SLOT1, m_strEdit[0]);
    DDX_Text(pDX, IDC_REMARK, m_strEdit[1]);
    DDX_Text(pDX, IDC_OUTPUT, m_strEdit[2]);
    DDX_Text(pDX, IDC_SLOT2, m_strEdit[3]);
    DDX_Text(pDX, IDC_SLOT3, m_strEdit[4]);
    DDX_Text(pDX, IDC_SLOT4, m_strEdit[5]);
    DDX_Text(pDX, IDC_SLOT5, m_strEdit[6]);
    DDX_Text(pDX, IDC_SLOT6, m_strEdit[7]);
    DDX_Text(pDX, IDC_SLOT7, m_strEdit[8]);
    DDX_Text(pDX, IDC_SLOT8, m_strEdit[9]);
    DDX_Text(pDX, IDC_SLOT9, m_strEdit[10]);
}

BOOL CZentavoDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The About entry goes at the end of the system menu, after the system's own.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, ID_SYSMENU_ABOUT, strAboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The focus goes to the first tab stop, the selector button "方块".
    return TRUE;
}

void CZentavoDlg::SelectKind(int kind) {
    const KindSpec* row = FindKind(kind);
    if (!row) return;  // every selector button names a kind of the catalogue
    m_nKind = kind;
    for (int id = IDC_SLOT1; id <= IDC_OUTPUT; ++id) SetDlgItemText(id, "");
    for (int slot = 1; slot <= kSlotCount; ++slot) SetDlgItemText(kSlotLabelIds[slot - 1], SlotLabel(*row, slot));
    SetDlgItemText(IDC_OUTPUT_LABEL, kOutputLabel);
    SetDlgItemText(IDC_HELP_TEXT, row->helpText);
}

void CZentavoDlg::OnGenerate() {
    SlotValues values;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GetDlgItemText(IDC_SLOT1 + slot, m_strSlot[slot]);
        values[slot] = m_strSlot[slot].View();
    }
    // Before the first selection nothing is composed and the empty line stays.
    if (std::optional<DefinitionLine> line = ComposeDefinitionLine(m_nKind, values)) {
        m_strKeyword = FindKind(m_nKind)->keyword;
        m_strLine = CString(std::move(*line));
    }
    SetDlgItemText(IDC_OUTPUT, m_strLine);

    if (CopyToClipboard(m_strLine)) MessageBox(kCopiedMessage, nullptr, MB_OK);
}

bool CZentavoDlg::CopyToClipboard(const CString& line) {
    // Busy clipboard: leave it as it is, and say nothing.
    if (!::OpenClipboard(m_hWnd)) return false;
    ::EmptyClipboard();

    const SIZE_T size = static_cast<SIZE_T>(line.GetLength()) + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_DDESHARE, size);
    void* bytes = block ? ::GlobalLock(block) : nullptr;
    if (!bytes) {
        // No byte written; the clipboard stays empty and the line is not placed.
        if (block) ::GlobalFree(block);
        ::CloseClipboard();
        return false;
    }
    std::memcpy(bytes, static_cast<LPCSTR>(line), size);  // the bytes and their NUL
    ::GlobalUnlock(block);

    if (!::SetClipboardData(CF_TEXT, block)) {
        // Refused: the block is still ours to free.
        ::GlobalFree(block);
        ::CloseClipboard();
        return false;
    }
    // From here the system owns the block. Beside it goes the language of its
    // bytes, so that the system turns them into Unicode with code page 936
    // whatever the keyboard's language or the system's code page.
    PlaceTextLocale();
    ::CloseClipboard();
    return true;
}

void CZentavoDlg::PlaceTextLocale() {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(LCID));
    auto* locale = block ? static_cast<LCID*>(::GlobalLock(block)) : nullptr;
    if (!locale) {
        if (block) ::GlobalFree(block);
        return;
    }
    *locale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
    ::GlobalUnlock(block);
    if (!::SetClipboardData(CF_LOCALE, block)) ::GlobalFree(block);
}

void CZentavoDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == ID_SYSMENU_ABOUT) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CZentavoDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const IconOrigin origin = CentreIcon(rect.Width(), rect.Height(), cxIcon, cyIcon);
    dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

HCURSOR CZentavoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()

CAboutBox::CAboutBox() : CDialog(IDD) {}

void CAboutBox::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
