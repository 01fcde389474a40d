/*
 * Converts text between code page 936 and UTF-16 by calling each Win32 converter twice, first to
 * measure, then to fill.
 */
#include "CodePage.h"

WideText WideFromText(std::string_view cp936) {
    // The converter fails on a length of 0, so empty text returns early. With an explicit length,
    // n counts no terminator.
    if (cp936.empty()) return WideText();
    const int length = static_cast<int>(cp936.size());
    const int n = ::MultiByteToWideChar(kTextCodePage, 0, cp936.data(), length, nullptr, 0);
    WideText wide(static_cast<std::size_t>(n));
    ::MultiByteToWideChar(kTextCodePage, 0, cp936.data(), length, wide.data(), n);
    return wide;
}

std::string TextFromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    const int n = ::WideCharToMultiByte(kTextCodePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(kTextCodePage, 0, wide.data(), length, bytes.data(), n, nullptr, nullptr);
    return bytes;
}
