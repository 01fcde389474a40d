// The platform's edges of zentavo-line: arguments, the user's language, the
// file or standard input of a batch, and the output (standard output or a file
// that replaces its target only when complete).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Cp936.h"
#include "LineTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <dirent.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace {

// Standard input to its end; false on a read error.
bool ReadStandardInput(std::string& bytes) {
#ifndef _WIN32
    // A file given as standard input is read into room of its own size.
    struct stat status {};
    if (::fstat(0, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
#endif
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
    return !std::ferror(stdin);
}

#ifdef _WIN32

std::wstring Wide(UINT codePage, std::string_view text) {
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(UINT codePage, std::wstring_view wide) {
    const int n = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string bytes(n, '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// UTF-8 in the console's output code page.
std::string ForConsole(std::string_view utf8) {
    UINT codePage = ::GetConsoleOutputCP();
    if (codePage == 0) codePage = ::GetACP();
    if (codePage == CP_UTF8) return std::string(utf8);
    return Narrow(codePage, Wide(CP_UTF8, utf8));
}


// Whether a handle is a console, which takes Unicode whatever its code page.
bool IsConsole(HANDLE handle) {
    DWORD mode;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// Text for standard output or standard error: UTF-8 as Unicode to a console,
// in the console's code page to a pipe or a redirection, or bytes as they are.
bool WriteStandard(FILE* stream, DWORD handleId, std::string_view text, OutputBytes kind) {
    HANDLE handle = ::GetStdHandle(handleId);
    const bool textIsUtf8 = kind == OutputBytes::Utf8 || kind == OutputBytes::TextForPeople;
    if (kind != OutputBytes::Other && IsConsole(handle)) {
        std::fflush(stream);
        const std::wstring wide = Wide(CP_UTF8, textIsUtf8 ? std::string(text) : Cp936ToUtf8(text));
        DWORD written = 0;
        return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
               written == wide.size();
    }
    // Text for people in the console's code page; definition lines as they are.
    const std::string bytes = kind == OutputBytes::TextForPeople ? ForConsole(text) : std::string(text);
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// Standard output; every write and the final flush checked.
class StandardOutput : public LineOutput {
public:
    explicit StandardOutput(OutputBytes kind) : m_kind(kind) {}
    bool Write(std::string_view bytes) override {
        return WriteStandard(stdout, STD_OUTPUT_HANDLE, bytes, m_kind) || Failed();
    }
    bool Finish() override { return (std::fflush(stdout) == 0 && !std::ferror(stdout)) || Failed(); }
    void Abandon() override {}
    std::string Reason() const override { return std::strerror(m_errno); }
    bool ReaderWentAway() const override {
        return m_error == ERROR_NO_DATA || m_error == ERROR_BROKEN_PIPE || m_error == ERROR_PIPE_NOT_CONNECTED;
    }

private:
    bool Failed() {
        m_errno = errno;
        m_error = ::GetLastError();
        return false;
    }
    OutputBytes m_kind;
    int m_errno = 0;
    DWORD m_error = 0;
};

// The system's words for an error, in UTF-8.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return Narrow(CP_UTF8, reason);
}

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
    if (path == "-") {
        if (ReadStandardInput(bytes)) return ReadOutcome::Read;
        reason = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    // The path came as UTF-8; open it by its Unicode name.
    const std::wstring name = Wide(CP_UTF8, path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return ReadOutcome::Missing;
        reason = SystemReason(error);
        return ReadOutcome::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadOutcome::IsDirectory;
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = SystemReason(::GetLastError());
        return ReadOutcome::Unreadable;
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size)) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[1 << 16];
    DWORD got = 0;
    BOOL ok;
    while ((ok = ::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0) bytes.append(buffer, got);
    if (!ok) reason = SystemReason(::GetLastError());
    ::CloseHandle(file);
    return ok ? ReadOutcome::Read : ReadOutcome::Unreadable;
}

// A new file beside the target, put in its place only when finished.
class ReplacingFile : public LineOutput {
public:
    ReplacingFile(std::wstring target, std::wstring temporary, HANDLE file)
        : m_target(std::move(target)), m_temporary(std::move(temporary)), m_file(file) {}
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() override { Abandon(); }

    static std::unique_ptr<LineOutput> Open(const std::string& path, std::string& reason) {
        const std::wstring target = Wide(CP_UTF8, path);
        for (int attempt = 0;; ++attempt) {
            std::wstring temporary = target + L".zentavo-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(attempt) + L".tmp";
            HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) return std::make_unique<ReplacingFile>(target, temporary, file);
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS || attempt > 100) {
                reason = SystemReason(error);
                return nullptr;
            }
        }
    }
    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!::WriteFile(m_file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) return Failed();
            bytes.remove_prefix(written);
        }
        return true;
    }
    bool Finish() override {
        if (!::FlushFileBuffers(m_file)) return Failed();
        ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        if (!::MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Failed();
        m_temporary.clear();
        return true;
    }
    void Abandon() override {
        if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        if (!m_temporary.empty()) ::DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
    }
    std::string Reason() const override { return SystemReason(m_error); }

private:
    bool Failed() {
        m_error = ::GetLastError();
        return false;
    }
    std::wstring m_target, m_temporary;
    HANDLE m_file;
    DWORD m_error = 0;
};

bool UserReadsChinese() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE; }

// The folders in a folder.
bool ListSubfolders(const std::string& path, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((Wide(CP_UTF8, path) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(Narrow(CP_UTF8, name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return true;
}

bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes, std::uint64_t& size) {
    HANDLE file = ::CreateFileW(Wide(CP_UTF8, path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER whole{}, at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    bool ok = ::GetFileSizeEx(file, &whole) && ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    size = static_cast<std::uint64_t>(whole.QuadPart);
    bytes.assign(offset < size ? static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)) : 0, '\0');
    DWORD got = 0;
    ok = ok && (bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size()));
    ::CloseHandle(file);
    return ok;
}

std::string FullPath(const std::string& path) {
    wchar_t full[32768];
    const DWORD n = ::GetFullPathNameW(Wide(CP_UTF8, path).c_str(), 32768, full, nullptr);
    return n > 0 && n < 32768 ? Narrow(CP_UTF8, std::wstring_view(full, n)) : path;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((Wide(CP_UTF8, path) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        reason = SystemReason(::GetLastError());
        return false;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(CP_UTF8, found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return true;
}

#else

// Standard output, through the C library's buffer; every write and the final
// flush checked. The terminal takes the bytes as they are, UTF-8 or not.
class StandardOutput : public LineOutput {
public:
    explicit StandardOutput(OutputBytes) {}
    bool Write(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() || Failed();
    }
    bool Finish() override { return (std::fflush(stdout) == 0 && !std::ferror(stdout)) || Failed(); }
    void Abandon() override {}
    std::string Reason() const override { return std::strerror(m_errno); }

private:
    bool Failed() {
        m_errno = errno;
        return false;
    }
    int m_errno = 0;
};

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
    if (path == "-") {
        if (ReadStandardInput(bytes)) return ReadOutcome::Read;
        reason = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        reason = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        return ReadOutcome::IsDirectory;
    }
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    const int error = errno;
    ::close(fd);
    if (got < 0) {
        reason = std::strerror(error);
        return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Read;
}

// A new file beside the target, renamed over it only when finished.
class ReplacingFile : public LineOutput {
public:
    ReplacingFile(std::string target, std::string temporary, int fd)
        : m_target(std::move(target)), m_temporary(std::move(temporary)), m_fd(fd) {}
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() override { Abandon(); }

    static std::unique_ptr<LineOutput> Open(const std::string& given, std::string& reason) {
        // Through a symbolic link, its target is replaced, and the link stays.
        std::string path = given;
        char resolved[PATH_MAX];
        struct stat link {};
        if (::lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::realpath(given.c_str(), resolved))
            path = resolved;
        for (int attempt = 0;; ++attempt) {
            std::string temporary =
                path + ".zentavo-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
            // Made like any new file (the umask decides), or like the file it replaces.
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                struct stat old {};
                if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
                return std::make_unique<ReplacingFile>(path, temporary, fd);
            }
            if (errno != EEXIST || attempt > 100) {
                reason = std::strerror(errno);
                return nullptr;
            }
        }
    }
    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return Failed();
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    bool Finish() override {
        if (::fsync(m_fd) != 0 && errno != EINVAL) return Failed();
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) return Failed();
        m_temporary.clear();
        return true;
    }
    void Abandon() override {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    std::string Reason() const override { return std::strerror(m_errno); }

private:
    bool Failed() {
        m_errno = errno;
        return false;
    }
    std::string m_target, m_temporary;
    int m_fd;
    int m_errno = 0;
};

// The folders in a folder.
bool ListSubfolders(const std::string& path, std::vector<std::string>& names) {
    DIR* folder = ::opendir(path.c_str());
    if (!folder) return false;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (name != "." && name != ".." && ::stat((path + "/" + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            names.push_back(name);
    }
    ::closedir(folder);
    return true;
}

bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes, std::uint64_t& size) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status {};
    bool ok = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    size = ok ? static_cast<std::uint64_t>(status.st_size) : 0;
    bytes.assign(offset < size ? static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)) : 0, '\0');
    std::size_t got = 0;
    while (ok && got < bytes.size()) {
        const ssize_t n = ::pread(file, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n <= 0) ok = false;
        else got += static_cast<std::size_t>(n);
    }
    ::close(file);
    return ok;
}

std::string FullPath(const std::string& path) {
    char full[PATH_MAX];
    return ::realpath(path.c_str(), full) ? std::string(full) : path;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) {
    DIR* folder = ::opendir(path.c_str());
    if (!folder) {
        reason = std::strerror(errno);
        return false;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (::stat((path + "/" + name).c_str(), &status) == 0 && S_ISREG(status.st_mode)) names.push_back(name);
    }
    ::closedir(folder);
    return true;
}

bool UserReadsChinese() {
    // The first of these that is set names the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::strncmp(value, "zh", 2) == 0;
    }
    return false;
}

#endif

}  // namespace

int main(int argc, char** argv) {
    LineToolEdges edges;
    edges.readFile = ReadWholeFile;
    edges.listFolder = ListFolder;
    edges.listSubfolders = ListSubfolders;
    edges.readPart = ReadPart;
    edges.fullPath = FullPath;
    edges.chinese = UserReadsChinese();
    std::vector<std::string> args;
#ifdef _WIN32
    // Unicode arguments, whatever the code pages; bytes in and out exactly as given.
    (void)argc, (void)argv;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) args.push_back(Narrow(CP_UTF8, wide[i]));
    ::LocalFree(wide);
    edges.newFile = kWindowsNewFile;
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    // A closed pipe ends a filter quietly, whatever the parent left behind.
    ::signal(SIGPIPE, SIG_DFL);
    args.assign(argv + 1, argv + argc);
    // The terminal's character set: the locale's (UTF-8 under the C locale), GBK under a GBK locale.
    if (::setlocale(LC_CTYPE, "")) {
        const std::string codeset = ::nl_langinfo(CODESET);
        if (codeset == "GBK" || codeset == "GB2312" || codeset == "GB18030" || codeset == "CP936")
            edges.terminal = Encoding::Cp936;
    }
    ::setlocale(LC_CTYPE, "C");
#endif
    edges.openOutput = [](const std::string* path, OutputBytes kind,
                          std::string& reason) -> std::unique_ptr<LineOutput> {
        if (!path) return std::make_unique<StandardOutput>(kind);
        return ReplacingFile::Open(*path, reason);
    };

    const LineToolResult result = RunLineTool(args, edges);
#ifdef _WIN32
    WriteStandard(stderr, STD_ERROR_HANDLE, result.err, OutputBytes::TextForPeople);
#else
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
#endif
    return result.status;
}
