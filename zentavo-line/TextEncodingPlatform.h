#pragma once

// What each platform's own converter provides: the code point of one double-byte
// code page 936 character, or 0 when the platform has none for it. The table is
// built from this once; glibc and Windows agree on every pair outside the
// Private Use Area.
#include <cstdint>

std::uint32_t PlatformCp936Pair(unsigned char lead, unsigned char trail);
