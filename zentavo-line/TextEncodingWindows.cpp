// Conversions through the system's code page tables.
#include <windows.h>

#include "TextEncoding.h"
#include "TextEncodingPlatform.h"

namespace {

std::wstring Widen(UINT codePage, std::string_view text) {
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

}  // namespace

bool CharacterToCp936(std::string_view utf8Character, std::string& cp936) {
    const std::wstring wide = Widen(CP_UTF8, utf8Character);
    BOOL usedDefault = FALSE;
    char bytes[8];
    const int n = ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes,
                                        sizeof bytes, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    cp936.append(bytes, n);
    return true;
}

std::string Cp936ToUtf8(std::string_view cp936) {
    const std::wstring wide = Widen(936, cp936);
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}
