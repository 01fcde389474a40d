// The platform's edges of zentavo-line: arguments, the file or standard
// input of a batch, and the two output streams.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LineTool.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
#ifdef _WIN32
    // The path came as UTF-8; open it by its Unicode name.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
    std::ifstream in(wide.c_str(), std::ios::binary);
#else
    std::ifstream in(path, std::ios::binary);
#endif
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

#ifdef _WIN32
std::string Utf8Of(const wchar_t* text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n - 1 : 0, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// UTF-8 in the console's output code page.
std::string ForConsole(const std::string& utf8) {
    UINT codePage = ::GetConsoleOutputCP();
    if (codePage == 0) codePage = ::GetACP();
    if (codePage == CP_UTF8) return utf8;
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    const int m = ::WideCharToMultiByte(codePage, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string bytes(m, '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), n, bytes.data(), m, nullptr, nullptr);
    return bytes;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    LineToolEdges edges;
    edges.readFile = ReadWholeFile;
    std::vector<std::string> args;
#ifdef _WIN32
    // Unicode arguments, whatever the code pages; bytes in and out exactly as given.
    (void)argc, (void)argv;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) args.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    edges.argumentsAlwaysUtf8 = true;
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    args.assign(argv + 1, argv + argc);
#endif

    LineToolResult result = RunLineTool(args, edges);
#ifdef _WIN32
    if (!result.outputIsCp936) {
        result.out = ForConsole(result.out);
        result.err = ForConsole(result.err);
    }
#endif
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    std::fflush(stdout);
    return result.status;
}
