#include "CString.h"

#include "CodePage.h"

BOOL CString::LoadString(UINT id) {
    // Asked for no buffer, the system hands out the resource's own text and its length.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(AfxGetInstanceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    m_bytes = length > 0 && text ? TextFromWide(std::wstring_view(text, static_cast<std::size_t>(length))) : "";
    return !m_bytes.empty();
}
