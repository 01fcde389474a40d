// The double-byte pairs of code page 936 through glibc's iconv.
#include <iconv.h>

#include <stdexcept>

#include "TextEncodingPlatform.h"

std::uint32_t PlatformCp936Pair(unsigned char lead, unsigned char trail) {
    static iconv_t cd = iconv_open("UTF-32LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter from CP936 to UTF-32");
    // Puts the converter back in its initial state, so that a pair refused in an earlier call
    // leaves nothing behind for this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8];
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in, outLeft = sizeof out;
    // A pair counts when both bytes were consumed and exactly one UTF-32 unit came out, leaving 4
    // of the 8 bytes free.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof out - 4)
        return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<std::uint32_t>(out[3]) << 24;
}
