#pragma once

// The files the core reads, through a small interface that each front end
// implements: the command line over the system's files, the page and the
// tests over files held in memory. The core opens no file itself.
#include <cstdint>
#include <string>
#include <vector>

enum class ReadOutcome { Read, Missing, IsDirectory, Unreadable };

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // A whole file, or standard input for "-"; reason holds the system's words when it is Unreadable.
    virtual ReadOutcome ReadFile(const std::string& path, std::string& bytes, std::string& reason) = 0;
    // The files in a folder (names only), or false, with the system's words, when it cannot be listed.
    virtual bool ListFolder(const std::string& path, std::vector<std::string>& names, std::string& reason) = 0;
    // The folders in a folder (names only), or false.
    virtual bool ListSubfolders(const std::string& path, std::vector<std::string>& names) = 0;
    // Up to length bytes from offset, and the file's size; false when it cannot be read.
    virtual bool ReadPart(const std::string& path, std::uint64_t offset, std::size_t length, std::string& bytes,
                          std::uint64_t& size) = 0;
    // Whether a file or a folder is there.
    virtual bool Exists(const std::string& path) = 0;
    // A path made whole (absolute), as the system resolves it; the path itself when it cannot.
    virtual std::string FullPath(const std::string& path) = 0;
};
