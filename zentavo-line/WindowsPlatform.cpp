// The edges of zentavo-line on Windows: Unicode arguments and file names
// (as UTF-8 inside), the user's display language, the console, files through
// Win32, and an output file that replaces its target only when complete.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include "Cp936.h"
#include "Platform.h"

namespace {

// Standard input to its end; false on a read error.
bool ReadStandardInput(std::string& bytes) {
    // A read error also ends the loop with 0 bytes, so ferror has to tell it from the end of
    // input. What was read before the error stays in bytes.
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
    return !std::ferror(stdin);
}

// Converts in two calls: the first, without a buffer, returns the length needed, and the second
// fills a string of that size. The length is passed explicitly, so no terminating zero is counted
// or added.
std::wstring Wide(UINT codePage, std::string_view text) {
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(UINT codePage, std::wstring_view wide) {
    // The two last arguments stay null because Windows requires that for CP_UTF8, which is one of
    // the code pages passed here.
    const int n = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string bytes(n, '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// UTF-8 in the console's output code page.
std::string ForConsole(std::string_view utf8) {
    UINT codePage = ::GetConsoleOutputCP();
    // GetConsoleOutputCP returns 0 when the process has no console, as may happen with redirected
    // output; the system's ANSI code page then stands in.
    if (codePage == 0) codePage = ::GetACP();
    if (codePage == CP_UTF8) return std::string(utf8);
    // There is no direct conversion between two code pages, so the text goes through UTF-16.
    return Narrow(codePage, Wide(CP_UTF8, utf8));
}


// Whether a handle is a console, which takes Unicode whatever its code page.
bool IsConsole(HANDLE handle) {
    // GetConsoleMode succeeds for console handles and fails for files and pipes, so its result is
    // the test and the mode itself is not used.
    DWORD mode;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// Text for standard output or standard error: UTF-8 as Unicode to a console,
// in the console's code page to a pipe or a redirection, or bytes as they are.
bool WriteStandard(FILE* stream, DWORD handleId, std::string_view text, OutputBytes kind) {
    HANDLE handle = ::GetStdHandle(handleId);
    const bool textIsUtf8 = kind == OutputBytes::Utf8 || kind == OutputBytes::TextForPeople;
    if (kind != OutputBytes::Other && IsConsole(handle)) {
        // WriteConsoleW bypasses the stream's buffer, so anything still waiting there must go out
        // first or it would appear after this text.
        std::fflush(stream);
        const std::wstring wide = Wide(CP_UTF8, textIsUtf8 ? std::string(text) : Cp936ToUtf8(text));
        DWORD written = 0;
        // A short write counts as a failure too; the count is in UTF-16 units, like wide.size().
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
    // Buffered bytes may fail only at the flush, so a successful Write does not yet prove
    // delivery. ferror also catches an error left on the stream by an earlier write.
    bool Finish() override { return (std::fflush(stdout) == 0 && !std::ferror(stdout)) || Failed(); }
    // What has gone to standard output cannot be taken back, so there is nothing to undo.
    void Abandon() override {}
    std::string Reason() const override { return std::strerror(m_errno); }
    // These are the errors Windows gives for a pipe whose other end is closed. ToolCore asks this
    // first and then leaves out the message.
    bool ReaderWentAway() const override {
        return m_error == ERROR_NO_DATA || m_error == ERROR_BROKEN_PIPE || m_error == ERROR_PIPE_NOT_CONNECTED;
    }

private:
    // Keeps both codes straight after the failure, before other calls can change them: errno
    // supplies the words for Reason, the Windows error answers ReaderWentAway. It returns false so
    // that callers can write "|| Failed()".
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
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
    // pointer, hence the cast; LocalFree has to release it. IGNORE_INSERTS leaves placeholders
    // such as %1 alone, as no arguments are passed for them.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // An error without a system text still gets a reason, for example "error 1234".
    std::wstring reason = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    // System messages usually end in a full stop and a line break, which would sit badly inside a
    // longer message.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return Narrow(CP_UTF8, reason);
}

// A new file beside the target, put in its place only when finished.
class ReplacingFile : public LineOutput {
public:
    // Takes over the open handle and the temporary name. Both are released by Abandon, or by a
    // Finish that succeeds.
    ReplacingFile(std::wstring target, std::wstring temporary, HANDLE file)
        : m_target(std::move(target)), m_temporary(std::move(temporary)), m_file(file) {}
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // An output dropped without Finish leaves no temporary file behind. After a successful Finish,
    // both members are already cleared and this does nothing.
    ~ReplacingFile() override { Abandon(); }

    // Creates the temporary file in the target's own folder, so that the later move is a rename
    // within one volume. The target itself is not touched here.
    static std::unique_ptr<LineOutput> Open(const std::string& path, std::string& reason) {
        const std::wstring target = Wide(CP_UTF8, path);
        for (int attempt = 0;; ++attempt) {
            // Process id and attempt number keep names apart: for out.txt in process 1234 the
            // first try is out.txt.zentavo-1234-0.tmp, the next ends in -1.tmp.
            std::wstring temporary = target + L".zentavo-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(attempt) + L".tmp";
            // CREATE_NEW fails if the name exists, so a file left by another run is not
            // overwritten. Share mode 0 keeps other programs from opening the file while it is
            // being written.
            HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) return std::make_unique<ReplacingFile>(target, temporary, file);
            const DWORD error = ::GetLastError();
            // Only a name already taken is worth another attempt. Other errors, such as a missing
            // folder, end the loop at once, and the limit keeps it from running on forever.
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
            // WriteFile may take fewer bytes than offered; the loop goes on with the rest.
            bytes.remove_prefix(written);
        }
        return true;
    }
    // The order matters: flush the contents to disk, close the handle, then move. The file was
    // opened without sharing, so it could not be renamed while the handle is open. If a step
    // fails, m_temporary is still set and Abandon can delete the file.
    bool Finish() override {
        if (!::FlushFileBuffers(m_file)) return Failed();
        ::CloseHandle(m_file);
        // Marks the handle as closed, so that Abandon after a failed move does not close it a
        // second time.
        m_file = INVALID_HANDLE_VALUE;
        if (!::MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Failed();
        // The name now belongs to no file of ours; clearing it keeps the destructor from trying to
        // delete it.
        m_temporary.clear();
        return true;
    }
    // Can be called repeatedly, and after Finish, because each step clears what it released. The
    // handle is closed first, since the unshared file cannot be deleted while it is open.
    void Abandon() override {
        if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        if (!m_temporary.empty()) ::DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
    }
    std::string Reason() const override { return SystemReason(m_error); }

private:
    bool Failed() {
        // Saved at once, because the cleanup that follows makes system calls that may overwrite
        // the last error.
        m_error = ::GetLastError();
        return false;
    }
    std::wstring m_target, m_temporary;
    HANDLE m_file;
    DWORD m_error = 0;
};

// Compares the primary language alone, so Simplified and Traditional Chinese display languages
// both count.
bool UserReadsChinese() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE; }

class WindowsFileSystem : public FileSystem {
public:
    ReadOutcome ReadFile(const std::string& path, std::string& bytes, std::string& reason) override {
        bytes.clear();  // the whole file, whatever the string held: callers read one file after another into one
        if (path == "-") {
            if (ReadStandardInput(bytes)) return ReadOutcome::Read;
            reason = std::strerror(errno);
            return ReadOutcome::Unreadable;
        }
        // The path came as UTF-8; open it by its Unicode name.
        const std::wstring name = Wide(CP_UTF8, path);
        // Asked before opening, because CreateFileW refuses a folder with a plain access error;
        // this way folders and missing files get outcomes of their own.
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return ReadOutcome::Missing;
            reason = SystemReason(error);
            return ReadOutcome::Unreadable;
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadOutcome::IsDirectory;
        // Sharing for reading and writing lets the file be read while another program has it open
        // for writing, provided that program shares it too.
        HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            reason = SystemReason(::GetLastError());
            return ReadOutcome::Unreadable;
        }
        LARGE_INTEGER size{};
        // The size only saves reallocations; the loop below reads to the actual end, even if the
        // file has grown or the size is unknown.
        if (::GetFileSizeEx(file, &size)) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        char buffer[1 << 16];
        DWORD got = 0;
        BOOL ok;
        while ((ok = ::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0) bytes.append(buffer, got);
        // The error must be fetched before CloseHandle, which could replace it. At the end of the
        // file ReadFile succeeds with 0 bytes, so ok is false only after a real error.
        if (!ok) reason = SystemReason(::GetLastError());
        ::CloseHandle(file);
        return ok ? ReadOutcome::Read : ReadOutcome::Unreadable;
    }
    bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) override {
        return List(path, Entries::Files, names, &reason);
    }
    bool ListSubfolders(const std::string& path, std::vector<std::string>& names) override {
        return List(path, Entries::Folders, names, nullptr);
    }
    // Reads one stretch of a file and reports the whole size along with it. If the file cannot be
    // opened, bytes and size are left as they were.
    bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes,
                  std::uint64_t& size) override {
        HANDLE file = ::CreateFileW(Wide(CP_UTF8, path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER whole{}, at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        bool ok = ::GetFileSizeEx(file, &whole) && ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        size = static_cast<std::uint64_t>(whole.QuadPart);
        // Cut to what the file holds: with 100 bytes, offset 90 and length 20 give 10. An offset
        // at or past the end gives an empty string, which is a success and not an error.
        bytes.assign(offset < size ? static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)) : 0, '\0');
        DWORD got = 0;
        ok = ok && (bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size()));
        ::CloseHandle(file);
        return ok;
    }
    // True for folders as well as files. A path whose attributes cannot be read, for whatever
    // reason, counts as absent.
    bool Exists(const std::string& path) override {
        return ::GetFileAttributesW(Wide(CP_UTF8, path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::string FullPath(const std::string& path) override {
        wchar_t full[32768];
        const DWORD n = ::GetFullPathNameW(Wide(CP_UTF8, path).c_str(), 32768, full, nullptr);
        // For a buffer that is too small the call returns the size needed, and 0 on failure; in
        // both cases the path comes back as given.
        return n > 0 && n < 32768 ? Narrow(CP_UTF8, std::wstring_view(full, n)) : path;
    }

private:
    enum class Entries { Files, Folders };
    // The files or the folders in a folder, by name.
    static bool List(const std::string& path, Entries wanted, std::vector<std::string>& names, std::string* reason) {
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW((Wide(CP_UTF8, path) + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            if (reason) *reason = SystemReason(::GetLastError());
            return false;
        }
        do {
            const std::wstring name = found.cFileName;
            const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (name == L"." || name == L"..") continue;
            // Keeps an entry when being a folder matches what was asked for.
            if (folder == (wanted == Entries::Folders)) names.push_back(Narrow(CP_UTF8, name));
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return true;
    }
};

}  // namespace

Platform::Platform(int, char**) : m_files(std::make_unique<WindowsFileSystem>()) {
    // Unicode arguments, whatever the code pages; bytes in and out exactly as given.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < count; ++i) m_arguments.push_back(Narrow(CP_UTF8, wide[i]));
    ::LocalFree(wide);
    // The edges hold a plain pointer; m_files keeps the ownership, so the edges must not be used
    // after this object is gone.
    m_edges.files = m_files.get();
    m_edges.chinese = UserReadsChinese();
    // A console that no other program shares was made for this one (Explorer starts a console
    // program in a console of its own) and closes with it.
    DWORD processes[2];
    // Room for two is enough to tell one process from several: with more than two, the call
    // returns the number needed, which is not 1 either.
    m_edges.console.ownConsole = ::GetConsoleProcessList(processes, 2) == 1;
    m_edges.console.outputIsConsole = IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE));
    m_edges.console.inputIsConsole = IsConsole(::GetStdHandle(STD_INPUT_HANDLE));
    const char* ci = std::getenv("CI");
    // A variable that is set but empty does not count.
    m_edges.console.underCi = ci && *ci;
    m_edges.newFile = kWindowsNewFile;
    // In text mode the C library would turn LF into CR LF on output, and on input drop CRs and
    // stop at Ctrl-Z. UTF-16 and chosen line ends would not survive that.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    m_edges.readSome = [](std::string& bytes) {
        char buffer[1 << 16];
        DWORD got = 0;
        // Reads from the handle and not through stdin, so the call returns with what a pipe has
        // ready and does not wait to fill the buffer. Bytes already buffered in stdin would be
        // missed, so the two ways should not be mixed. End of input and errors both give false.
        if (!::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
        bytes.append(buffer, got);
        return true;
    };
    m_edges.writeNow = [](std::string_view bytes) {
        // The flush sends the bytes on at once, where a pipe would otherwise leave them in the
        // buffer.
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    };
    m_edges.openOutput = [](const std::string* path, OutputBytes kind,
                            std::string& reason) -> std::unique_ptr<LineOutput> {
        // A null path means standard output, which needs the kind to choose its conversion; a file
        // takes the bytes as they are.
        if (!path) return std::make_unique<StandardOutput>(kind);
        return ReplacingFile::Open(*path, reason);
    };
}

Platform::~Platform() = default;

void Platform::Finish(const LineToolResult& result) {
    // Messages were gathered in result.err during the run and come out here together, before any
    // prompt.
    WriteStandard(stderr, STD_ERROR_HANDLE, result.err, OutputBytes::TextForPeople);
    if (result.prompt.empty()) return;
    // The prompt, then one key pressed (keys pressed before it do not count).
    WriteStandard(stdout, STD_OUTPUT_HANDLE, "\n" + result.prompt, OutputBytes::TextForPeople);
    // Without a console the prompt may still be in the stream's buffer, and it has to be out
    // before the wait begins.
    std::fflush(stdout);
    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    ::FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        // A failed read ends the wait, so input that is not a console cannot hold the program
        // here.
        if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
        // Other events, such as mouse moves, window changes and the release of a key pressed
        // earlier, are read and passed over.
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}
