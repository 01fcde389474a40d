// Loaded into the running Zentavo.exe by a UI test: reads, from inside the
// program's process, what Wine refuses to other processes (window icons, the
// drag icon, the system menu, the minimised window's pixels), writes it into
// the shared memory the test made, and unloads itself.
#include <windows.h>

#include <cstring>

#include "ProbeReport.h"

namespace {

// Attaching starts a worker thread, which opens the shared report, finds the window and fills the
// report by one of two routes, chosen by its request field. Both routes turn icons into pixels
// through the same canvas, so they can be compared as plain arrays. The paint route also swaps two
// import table entries while it sends one paint message; the replacements leave what they saw in
// g_paint, which the worker then copies into the report. g_self is set before the thread starts,
// because the worker's last call needs it.
HMODULE g_self = nullptr;

// The program's generator window: its dialog in this process with the generate button.
HWND FindMainWindow() {
    // The callback has to be a lambda without captures to serve as a plain function pointer, so
    // its input and result travel through the LPARAM.
    struct Search {
        DWORD process;
        HWND found;
    } search{::GetCurrentProcessId(), nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(window, &pid);
            // The control separates the dialog from other top-level windows of the same process.
            if (pid == s->process && ::GetDlgItem(window, 1039)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A 32-bit top-down bitmap to draw into, and its memory device context.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, so pixel (x, y) is at index y * width + x.
        // Rows of 32-bit pixels need no padding, which lets CopyTo take the whole image in one
        // copy.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        // The previous bitmap is kept because a bitmap must not be deleted while it is selected;
        // the destructor puts this one back first.
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~Canvas() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // A copy would release the same GDI handles twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    void Fill(COLORREF colour) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        RECT all{0, 0, m_width, m_height};
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
    }
    // GDI may still hold drawing calls in a batch, so they are flushed before the bits are read
    // directly. The target needs room for width * height values: 32 x 32 takes 1024, or 4096
    // bytes.
    void CopyTo(DWORD* pixels) const {
        ::GdiFlush();
        std::memcpy(pixels, m_bits, sizeof(DWORD) * m_width * m_height);
    }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};

// An icon drawn at 32 x 32 over a background; false when there is no icon.
BOOL DrawIconPixels(HICON icon, COLORREF background, DWORD* pixels) {
    // Without an icon the pixels are left as they were, so the return value tells whether they
    // mean anything.
    if (!icon) return FALSE;
    Canvas canvas(probe::kIconSide, probe::kIconSide);
    // The background stays visible where the icon is transparent, so icons compare equal only when
    // drawn over the same colour.
    canvas.Fill(background);
    ::DrawIconEx(canvas.Dc(), 0, 0, icon, probe::kIconSide, probe::kIconSide, 0, nullptr, DI_NORMAL);
    canvas.CopyTo(pixels);
    return TRUE;
}

HICON ProgramIcon() {
    // A null module name means the program's own executable, not this library, so the icon comes
    // from the program's resources.
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

void ReportIconsAndMenu(HWND main, probe::Report& report) {
    constexpr COLORREF kBackground = RGB(255, 0, 255);
    DrawIconPixels(ProgramIcon(), kBackground, report.programIcon);
    // Starting at zero means that a message which brings no answer ends as a null icon, reported
    // as FALSE below.
    DWORD_PTR big = 0, small = 0, drag = 0;
    ::SendMessageTimeoutW(main, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 5000, &big);
    ::SendMessageTimeoutW(main, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 5000, &small);
    ::SendMessageTimeoutW(main, WM_QUERYDRAGICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &drag);
    report.hasBigIcon = DrawIconPixels(reinterpret_cast<HICON>(big), kBackground, report.bigIcon);
    report.hasSmallIcon = DrawIconPixels(reinterpret_cast<HICON>(small), kBackground, report.smallIcon);
    report.hasDragIcon = DrawIconPixels(reinterpret_cast<HICON>(drag), kBackground, report.dragIcon);

    // FALSE asks for the window's current menu; TRUE would reset it to the default and lose the
    // program's own items.
    HMENU menu = ::GetSystemMenu(main, FALSE);
    report.menuItems = menu ? ::GetMenuItemCount(menu) : -1;
    // Reads the last two items by position: with 9 items, positions 7 and 8 go to indexes 0 and 1.
    // With fewer than two, nothing is read.
    for (int i = 0; i < 2 && report.menuItems >= 2; ++i) {
        // Built anew for each item, because the call overwrites cch with the length of the text.
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        item.dwTypeData = report.lastTexts[i];
        item.cch = 63;
        ::GetMenuItemInfoW(menu, report.menuItems - 2 + i, TRUE, &item);
        report.lastTypes[i] = item.fType;
        report.lastIds[i] = item.wID;
    }
}

// The slot of the program's import table through which it calls a function of a DLL.
void** ImportSlot(HMODULE module, const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name; ++entry) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
        // The loader overwrites the FirstThunk array with addresses, while this one still leads to
        // the names. Both have the same order, so they are walked in step: the name at index 3
        // belongs to the slot at index 3.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name, and its value must not be followed as an offset.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Puts a function of ours in an import slot for as long as it lives.
class ImportDetour {
public:
    ImportDetour(const char* dll, const char* function, void* replacement)
        : m_slot(ImportSlot(::GetModuleHandleW(nullptr), dll, function)) {
        // When the program does not import the function there is no slot: nothing is replaced and
        // Original() stays null.
        if (m_slot) m_original = Swap(replacement);
    }
    ~ImportDetour() {
        // The slot must be restored before the library unloads, or the program would call into
        // memory that is gone.
        if (m_slot) Swap(m_original);
    }
    ImportDetour(const ImportDetour&) = delete;
    ImportDetour& operator=(const ImportDetour&) = delete;
    void* Original() const { return m_original; }

private:
    // Serves both to install and to restore, as it returns what the slot held before. The page may
    // be read-only, so it is made writable for the write and then given back its former
    // protection.
    void* Swap(void* function) {
        DWORD old = 0;
        ::VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &old);
        void* before = *m_slot;
        *m_slot = function;
        ::VirtualProtect(m_slot, sizeof *m_slot, old, &old);
        return before;
    }
    void** m_slot;
    void* m_original = nullptr;
};

// What the painting asked for, recorded on the window's thread.
struct PaintRecord {
    HWND main;
    decltype(&::DrawIcon) drawIcon;
    decltype(&::SendMessageW) sendMessage;
    int iconsDrawn, x, y, erases;
    HICON icon;
    HDC drawnInto, erasedFor;
};
// Global because the replacements must keep the exact signatures of the functions they stand in
// for, which leaves no room for a context argument.
PaintRecord g_paint{};

BOOL WINAPI RecordDrawIcon(HDC dc, int x, int y, HICON icon) {
    ++g_paint.iconsDrawn;
    g_paint.x = x;
    g_paint.y = y;
    g_paint.icon = icon;
    g_paint.drawnInto = dc;
    // Passes the call on, so the icon is still drawn. With several calls the count grows, but the
    // position, icon and context are those of the last.
    return g_paint.drawIcon(dc, x, y, icon);
}

LRESULT WINAPI RecordSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every SendMessageW call through the slot arrives here; just this window's icon background
    // message is counted, and its wParam carries the device context.
    if (window == g_paint.main && message == WM_ICONERASEBKGND) {
        ++g_paint.erases;
        g_paint.erasedFor = reinterpret_cast<HDC>(wParam);
    }
    return g_paint.sendMessage(window, message, wParam, lParam);
}

void ReportMinimisedPaint(HWND main, probe::Report& report) {
    report.iconic = ::IsIconic(main);
    report.iconCx = ::GetSystemMetrics(SM_CXICON);
    report.iconCy = ::GetSystemMetrics(SM_CYICON);
    ::GetClientRect(main, &report.client);

    g_paint = {};
    g_paint.main = main;
    ImportDetour drawIcon("user32.dll", "DrawIcon", reinterpret_cast<void*>(RecordDrawIcon));
    ImportDetour sendMessage("user32.dll", "SendMessageW", reinterpret_cast<void*>(RecordSendMessage));
    g_paint.drawIcon = reinterpret_cast<decltype(&::DrawIcon)>(drawIcon.Original());
    g_paint.sendMessage = reinterpret_cast<decltype(&::SendMessageW)>(sendMessage.Original());
    // Paint now, on the window's own thread. A minimised window has an empty
    // client area (on Wine as on today's Windows), so the system sends no
    // WM_PAINT of its own: the probe sends it, as an older Windows would have.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main, WM_PAINT, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);

    // The send waits for the window procedure to return, so the record is complete here if
    // painting ended within 5000 ms.
    report.iconsDrawn = g_paint.iconsDrawn;
    report.drawnX = g_paint.x;
    report.drawnY = g_paint.y;
    report.iconBackgroundErases = g_paint.erases;
    // The first test keeps two null contexts from counting as a match when nothing was drawn.
    report.drawnIntoPaintDc = g_paint.drawnInto && g_paint.drawnInto == g_paint.erasedFor;
    DrawIconPixels(g_paint.icon, RGB(255, 0, 255), report.drawnIcon);
    DrawIconPixels(ProgramIcon(), RGB(255, 0, 255), report.programIcon);
}

DWORD WINAPI Work(LPVOID) {
    char memoryName[64], eventName[64];
    // The names are derived from the process ID, so the test can work out the same ones for this
    // process.
    probe::NamesFor(::GetCurrentProcessId(), memoryName, eventName);
    HANDLE memory = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, memoryName);
    HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
    auto* report = memory ? static_cast<probe::Report*>(::MapViewOfFile(memory, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                          : nullptr;
    if (report) {
        if (HWND main = FindMainWindow()) {
            // Any request other than IconsAndMenu takes the paint route.
            if (report->request == probe::Request::IconsAndMenu) ReportIconsAndMenu(main, *report);
            else ReportMinimisedPaint(main, *report);
        }
        // Set even when no window was found, and before the event is signalled, so a woken waiter
        // finds the report finished.
        report->done = 1;
        ::UnmapViewOfFile(report);
    }
    if (memory) ::CloseHandle(memory);
    // Signalled even if the memory could not be opened, so that a waiter is not held up.
    if (done) {
        ::SetEvent(done);
        ::CloseHandle(done);
    }
    // Unloaded again, so that the next request loads it afresh.
    ::FreeLibraryAndExitThread(g_self, 0);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_self = instance;
        ::DisableThreadLibraryCalls(instance);
        // The work needs its own thread: DllMain runs under the loader lock, where waiting on the
        // window's thread could deadlock. Closing the handle does not stop the thread.
        if (HANDLE thread = ::CreateThread(nullptr, 0, Work, nullptr, 0, nullptr)) ::CloseHandle(thread);
    }
    return TRUE;
}
