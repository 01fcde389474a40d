// The double-byte pairs of code page 936 through the system's table.
#include <windows.h>

#include "TextEncodingPlatform.h"

std::uint32_t PlatformCp936Pair(unsigned char lead, unsigned char trail) {
    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    wchar_t out[2];
    if (::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, in, 2, out, 2) != 1) return 0;
    return out[0];
}
