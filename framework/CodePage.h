#pragma once

// The program's texts are code page 936 bytes whatever the system's code page;
// they cross the Win32 boundary as UTF-16, converted here and nowhere else.
#include <string>
#include <string_view>
#include <vector>

#include "Afx.h"

constexpr UINT kTextCodePage = 936;

// UTF-16 text for the W functions, always NUL-terminated. Not std::wstring,
// whose prebuilt library code would be a tenth of the program's size.
class WideText {
public:
    explicit WideText(std::size_t length = 0) : m_units(length + 1, L'\0') {}
    WideText(std::wstring_view text) : m_units(text.begin(), text.end()) { m_units.push_back(L'\0'); }

    const wchar_t* c_str() const { return m_units.data(); }
    wchar_t* data() { return m_units.data(); }
    std::size_t size() const { return m_units.size() - 1; }
    std::wstring_view View() const { return {m_units.data(), size()}; }
    // Keeps the first length units.
    void Truncate(std::size_t length) {
        m_units.resize(length + 1);
        m_units[length] = L'\0';
    }

private:
    std::vector<wchar_t> m_units;
};

// Code page 936 bytes as UTF-16.
WideText WideFromText(std::string_view cp936);
// UTF-16 as code page 936 bytes; a character that code page 936 cannot hold
// becomes what a Chinese Windows makes of it (its best fit, else '?').
std::string TextFromWide(std::wstring_view wide);
