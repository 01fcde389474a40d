// The edges of zentavo-line on Linux and other POSIX systems: arguments as
// bytes, the locale's language and character set, files through POSIX calls,
// and an output file that replaces its target only when complete.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform.h"

namespace {

// Standard input to its end; false on a read error.
bool ReadStandardInput(std::string& bytes) {
    // A file given as standard input is read into room of its own size.
    struct stat status {};
    if (::fstat(0, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
    return !std::ferror(stdin);
}

// Standard output, through the C library's buffer; every write and the final
// flush checked. The terminal takes the bytes as they are, UTF-8 or not.
class StandardOutput : public LineOutput {
public:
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

class PosixFileSystem : public FileSystem {
public:
    ReadOutcome ReadFile(const std::string& path, std::string& bytes, std::string& reason) override {
        bytes.clear();  // the whole file, whatever the string held: callers read one file after another into one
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
    bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) override {
        return List(path, Entries::Files, names, &reason);
    }
    bool ListSubfolders(const std::string& path, std::vector<std::string>& names) override {
        return List(path, Entries::Folders, names, nullptr);
    }
    bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes,
                  std::uint64_t& size) override {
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
    bool Exists(const std::string& path) override {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0;
    }
    std::string FullPath(const std::string& path) override {
        char full[PATH_MAX];
        return ::realpath(path.c_str(), full) ? std::string(full) : path;
    }

private:
    enum class Entries { Files, Folders };
    // The regular files or the folders in a folder, by name.
    static bool List(const std::string& path, Entries wanted, std::vector<std::string>& names, std::string* reason) {
        DIR* folder = ::opendir(path.c_str());
        if (!folder) {
            if (reason) *reason = std::strerror(errno);
            return false;
        }
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            struct stat status {};
            if (name == "." || name == ".." || ::stat((path + "/" + name).c_str(), &status) != 0) continue;
            if (wanted == Entries::Files ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode)) names.push_back(name);
        }
        ::closedir(folder);
        return true;
    }
};

bool UserReadsChinese() {
    // The first of these that is set names the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::strncmp(value, "zh", 2) == 0;
    }
    return false;
}

}  // namespace

Platform::Platform(int argc, char** argv) : m_arguments(argv + 1, argv + argc), m_files(std::make_unique<PosixFileSystem>()) {
    // A closed pipe ends a filter quietly, whatever the parent left behind.
    ::signal(SIGPIPE, SIG_DFL);
    m_edges.files = m_files.get();
    m_edges.chinese = UserReadsChinese();
    // The terminal's character set: the locale's (UTF-8 under the C locale), GBK under a GBK locale.
    if (::setlocale(LC_CTYPE, "")) {
        const std::string codeset = ::nl_langinfo(CODESET);
        if (codeset == "GBK" || codeset == "GB2312" || codeset == "GB18030" || codeset == "CP936")
            m_edges.terminal = Encoding::Cp936;
    }
    ::setlocale(LC_CTYPE, "C");
    m_edges.readSome = [](std::string& bytes) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(0, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            bytes.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
    };
    m_edges.writeNow = [](std::string_view bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    };
    m_edges.openOutput = [](const std::string* path, OutputBytes, std::string& reason) -> std::unique_ptr<LineOutput> {
        if (!path) return std::make_unique<StandardOutput>();
        return ReplacingFile::Open(*path, reason);
    };
}

Platform::~Platform() = default;

// A terminal here is always another program's: no run asks to wait.
void Platform::Finish(const LineToolResult& result) { std::fwrite(result.err.data(), 1, result.err.size(), stderr); }
