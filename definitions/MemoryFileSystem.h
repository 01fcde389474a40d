#pragma once

// Files held in memory: for tests, and for the page, whose browser hands
// files over only when asked and never in one call. What is asked for and not
// held is kept as a need, so that the page can hand in those bytes, and
// nothing more, before the workspace reads again.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FileSystem.h"

// Something the workspace asked for that the files in memory do not hold.
struct FileNeed {
    enum class Kind { Listing, File, Part };
    Kind kind = Kind::File;
    std::string path;
    std::uint64_t offset = 0;  // Part: from here,
    std::size_t length = 0;    // this many bytes
    bool operator<(const FileNeed& other) const;
};

class MemoryFileSystem : public FileSystem {
public:
    // Files held whole, by path ("/" between folders; a path without one lies in ".").
    std::map<std::string, std::string> byPath;
    // Folders whose listing is known: their files are those of byPath and sizes in them, their folders
    // those here and in unlisted.
    std::set<std::string> folders;
    // Folders known to be there (listed in theirs) whose own listing is not known yet.
    std::set<std::string> unlisted;
    // Files known to be there (listed) but not held whole: their sizes, and the parts held. A size may be
    // unknown (the browser stats a file only when asked, a third of a millisecond each): a part asked of such
    // a file comes back with the size.
    std::map<std::string, std::optional<std::uint64_t>> sizes;
    std::map<std::string, std::map<std::uint64_t, std::string>> parts;
    // The order listings come back in: by name, or shuffled under a seed, as a disk lists its names in any
    // order (tests hand in a seed, so that every rule of order is the workspace's own).
    std::optional<std::uint32_t> shuffleSeed;

    ReadOutcome ReadFile(const std::string& path, std::string& bytes, std::string& reason) override;
    bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) override;
    bool ListSubfolders(const std::string& path, std::vector<std::string>& names) override;
    bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes,
                  std::uint64_t& size) override;
    bool Exists(const std::string& path) override { return IsFile(path) || folders.count(path) || unlisted.count(path); }
    std::string FullPath(const std::string& path) override { return path; }

    // What was asked for and not held since the last call, each once.
    std::vector<FileNeed> TakeNeeds();

    // The folder a path lies in: "." for a bare name.
    static std::string FolderOf(const std::string& path);

private:
    void Need(FileNeed need);
    bool Listed(const std::string& folder);
    bool IsFile(const std::string& path) const;
    void InListingOrder(const std::string& folder, std::vector<std::string>& names) const;
    std::set<FileNeed> m_needs, m_asked;
};
