#pragma once

// The program's texts are code page 936 bytes whatever the system's code page;
// they cross the Win32 boundary as UTF-16, converted here and nowhere else.
#include <string>
#include <string_view>

#include "Afx.h"

constexpr UINT kTextCodePage = 936;

// Code page 936 bytes as UTF-16.
std::wstring WideFromText(std::string_view cp936);
// UTF-16 as code page 936 bytes; a character that code page 936 cannot hold
// becomes what a Chinese Windows makes of it (its best fit, else '?').
std::string TextFromWide(std::wstring_view wide);
