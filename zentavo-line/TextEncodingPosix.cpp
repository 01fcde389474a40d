// Conversions through glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "TextEncoding.h"
#include "TextEncodingPlatform.h"

namespace {

// Runs one conversion; false when the input holds something the target lacks.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter from ") + from + " to " + to);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    bool ok = true;
    while (inLeft > 0) {
        char buffer[4096];
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

bool CharacterToCp936(std::string_view utf8Character, std::string& cp936) {
    // Called once per non-ASCII character: one converter serves them all.
    static iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter from UTF-8 to CP936");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(utf8Character.data());
    std::size_t inLeft = utf8Character.size();
    char buffer[16];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || outPtr == buffer) return false;
    cp936.append(buffer, outPtr - buffer);
    return true;
}

std::string Cp936ToUtf8(std::string_view cp936) {
    std::string utf8;
    Convert("UTF-8", "CP936", cp936, utf8);
    return utf8;
}
