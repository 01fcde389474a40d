#pragma once

#include <string>
#include <string_view>

#include "Afx.h"

// A byte string in the ANSI code page, as window texts carry it. Any length.
class CString {
public:
    CString() = default;
    CString(LPCSTR text) : m_bytes(text ? text : "") {}
    CString(std::string bytes) : m_bytes(std::move(bytes)) {}

    CString& operator=(LPCSTR text) {
        m_bytes = text ? text : "";
        return *this;
    }

    operator LPCSTR() const { return m_bytes.c_str(); }
    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }
    std::string_view View() const { return m_bytes; }

    // Loads a string resource of the program; false, and empty, when it is missing.
    BOOL LoadString(UINT id);

    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }

private:
    std::string m_bytes;
};
