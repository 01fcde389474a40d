/*
 * Answers file reads and folder listings at once from maps in memory. A request the maps cannot
 * answer fails, and the first time it is made it leaves a FileNeed. The caller collects these with
 * TakeNeeds, fills the public maps and asks again. A path not found at all leads to a need for the
 * listing of its folder, since only that tells whether the file exists.
 */
#include "MemoryFileSystem.h"

#include <algorithm>
#include <functional>
#include <random>

#include <tuple>

// Puts listings before whole files and files before parts, which is also the order TakeNeeds
// returns. Needs are duplicates only when all four fields agree.
bool FileNeed::operator<(const FileNeed& other) const {
    return std::tie(kind, path, offset, length) < std::tie(other.kind, other.path, other.offset, other.length);
}

// "a/b.txt" gives "a", "/x" gives "/" and "x" gives ".".
std::string MemoryFileSystem::FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// The name of an entry of folder at path, or empty when path does not lie right in folder.
std::string NameIn(const std::string& folder, const std::string& path) {
    if (folder == ".") return path.find('/') == std::string::npos ? path : std::string();
    // The closing slash keeps "ab/c" out of folder "a".
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string name = path.substr(prefix.size());
    // A slash left over means the path lies deeper: "a/b/c" is no entry of "a".
    return name.find('/') == std::string::npos ? name : std::string();
}

}  // namespace

void MemoryFileSystem::Need(FileNeed need) {
    if (m_asked.insert(need).second) m_needs.insert(std::move(need));
}

bool MemoryFileSystem::Listed(const std::string& folder) {
    if (folders.count(folder)) return true;
    Need({FileNeed::Kind::Listing, folder, 0, 0});
    return false;
}

ReadOutcome MemoryFileSystem::ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    if (const auto found = byPath.find(path); found != byPath.end()) {
        bytes = found->second;
        return ReadOutcome::Read;
    }
    if (folders.count(path) || unlisted.count(path)) return ReadOutcome::IsDirectory;
    if (sizes.count(path)) {
        Need({FileNeed::Kind::File, path, 0, 0});
        reason = "not read yet";
        return ReadOutcome::Unreadable;
    }
    // Missing is final only if this folder is listed; otherwise its listing is now a need and a
    // later read may differ.
    Listed(FolderOf(path));
    return ReadOutcome::Missing;
}

bool MemoryFileSystem::IsFile(const std::string& path) const { return byPath.count(path) || sizes.count(path); }

bool MemoryFileSystem::ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) {
    if (IsFile(path) || !Listed(path)) {
        reason = "No such file or directory";
        return false;
    }
    for (const auto& [file, bytes] : byPath)
        if (std::string name = NameIn(path, file); !name.empty()) names.push_back(std::move(name));
    // A file in both maps is named once, from byPath.
    for (const auto& [file, size] : sizes)
        if (std::string name = NameIn(path, file); !name.empty() && !byPath.count(file)) names.push_back(std::move(name));
    InListingOrder(path, names);
    return true;
}

void MemoryFileSystem::InListingOrder(const std::string& folder, std::vector<std::string>& names) const {
    if (!shuffleSeed) return;
    // The same seed and folder give the same order, so that a failure can be run again.
    std::mt19937 random(*shuffleSeed ^ static_cast<std::uint32_t>(std::hash<std::string>()(folder)));
    std::shuffle(names.begin(), names.end(), random);
}

bool MemoryFileSystem::ListSubfolders(const std::string& path, std::vector<std::string>& names) {
    if (IsFile(path) || !Listed(path)) return false;
    for (const auto* known : {&folders, &unlisted})
        for (const std::string& folder : *known)
            if (std::string name = NameIn(path, folder); !name.empty() && !(known == &unlisted && folders.count(folder)))
                names.push_back(std::move(name));
    InListingOrder(path, names);
    return true;
}

bool MemoryFileSystem::ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes,
                                std::uint64_t& size) {
    if (const auto found = byPath.find(path); found != byPath.end()) {
        size = found->second.size();
        bytes = offset < size ? found->second.substr(static_cast<std::size_t>(offset), length) : std::string();
        return true;
    }
    const auto known = sizes.find(path);
    if (known == sizes.end()) {
        Listed(FolderOf(path));
        return false;
    }
    // With no size known the range cannot be clipped, so it is asked for as given.
    if (!known->second) {
        Need({FileNeed::Kind::Part, path, offset, length});
        return false;
    }
    size = *known->second;
    // Clips to the end of the file: size 100, offset 90 and length 20 leave 10. At or past the end
    // nothing is wanted, and the read succeeds empty without a need.
    const std::size_t wanted = offset < size ? static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)) : 0;
    if (wanted == 0) {
        bytes.clear();
        return true;
    }
    // A part held that covers what is asked.
    const auto& held = parts[path];
    // Steps back to the last part starting at or before offset. A part at 0 of 50 bytes covers 20
    // bytes from 10, as 30 <= 50. Only that one part is tried; neighbouring parts are not joined.
    auto part = held.upper_bound(offset);
    if (part != held.begin()) {
        --part;
        if (offset + wanted <= part->first + part->second.size()) {
            bytes = part->second.substr(static_cast<std::size_t>(offset - part->first), wanted);
            return true;
        }
    }
    Need({FileNeed::Kind::Part, path, offset, wanted});
    return false;
}

std::vector<FileNeed> MemoryFileSystem::TakeNeeds() {
    std::vector<FileNeed> needs(m_needs.begin(), m_needs.end());
    // m_asked stays filled, so a need once handed out is not recorded again.
    m_needs.clear();
    return needs;
}
