#pragma once

// The names in a zip file (a mod's jar or zip, a resource pack), read from
// the bytes of its central directory: no file is opened, nothing is
// decompressed, and no byte outside what is given is read. Damaged or
// hostile archives are refused with words that say why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a zip's central directory lies, from its end record.
struct ZipDirectoryPlace {
    std::uint64_t offset = 0, size = 0, entries = 0;
};

// How much of a zip's end to read to find its end record: the record and the longest comment.
constexpr std::size_t kZipTailSize = 22 + 0xFFFF + 20;

enum class ZipRefusal {
    None,
    NotAZip,        // no end record
    Damaged,        // a record that runs past the bytes, or a directory outside the file
    TooLarge,       // a ZIP64 archive whose end record is out of reach
};

// The central directory's place, from the last bytes of the file (tail, which
// ends where the file ends) and the file's size.
ZipRefusal FindZipDirectory(std::string_view tail, std::uint64_t fileSize, ZipDirectoryPlace& place);

struct ZipName {
    std::string_view name;  // inside the directory's bytes
    bool markedUtf8 = false;  // the archive says the name is UTF-8 (flag bit 11)
};

// The entries' names from the directory's bytes; the names read before a
// damaged record are kept.
ZipRefusal ReadZipNames(std::string_view directory, std::uint64_t entries, std::vector<ZipName>& names);
