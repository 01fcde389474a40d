#pragma once

// Dialog templates inside the built Zentavo.exe, read field by field.
#include <windows.h>

#include <cstring>
#include <string>

#include "ZentavoWindow.h"

// Reads a dialog template front to back.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* data) : m_start(data), m_at(data) {}
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    short Short() { return Take<short>(); }
    BYTE Byte() { return *m_at++; }
    std::wstring String() {
        std::wstring text;
        for (WORD c; (c = Word()) != 0;) text.push_back(static_cast<wchar_t>(c));
        return text;
    }
    // A name or a number: "#n" for a number, "" for none.
    std::wstring NameOrOrdinal() {
        const WORD first = *reinterpret_cast<const WORD*>(m_at);
        if (first == 0) return Word(), L"";
        if (first == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return String();
    }
    void AlignDword() {
        while ((m_at - m_start) % 4) ++m_at;
    }

private:
    template <typename T>
    T Take() {
        T value;
        memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    const BYTE* m_start;
    const BYTE* m_at;
};

// A dialog template of the built program, in locale 0x0804.
inline const BYTE* TemplateOf(int id) { return ProgramResource(MAKEINTRESOURCEA(5), id); }
