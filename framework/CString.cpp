#include "CString.h"

BOOL CString::LoadString(UINT id) {
    // A resource string is at most 4095 bytes in the ANSI code page; grow until it fits.
    for (int size = 256;; size *= 2) {
        std::string buffer(size, '\0');
        const int length = ::LoadStringA(AfxGetInstanceHandle(), id, buffer.data(), size);
        if (length < size - 1 || size >= 65536) {
            buffer.resize(length > 0 ? length : 0);
            m_bytes = std::move(buffer);
            return length > 0;
        }
    }
}
