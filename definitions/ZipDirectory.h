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

// Where an entry's bytes lie and how they are kept.
struct ZipEntryPlace {
    std::uint16_t method = 0;             // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0, size = 0;
    std::uint64_t localHeaderOffset = 0;  // its local header, which its bytes follow
};

struct ZipName {
    std::string_view name;  // inside the directory's bytes
    bool markedUtf8 = false;  // the archive says the name is UTF-8 (flag bit 11)
    ZipEntryPlace place;    // sizes and offset from the ZIP64 extra field where the record says so
};

// How an entry's bytes can be read for a picture: stored or deflated, and at most kMostEntryBytes.
enum class ZipEntryReading { Stored, Deflated, OtherMethod, TooLarge };
constexpr std::uint64_t kMostEntryBytes = std::uint64_t{1} << 20;
ZipEntryReading ReadingOf(const ZipEntryPlace& place);
// The fixed part of a local header; its name and extra field follow.
constexpr std::size_t kZipLocalHeaderSize = 30;
// How far an entry's bytes start after its local header (at least kZipLocalHeaderSize bytes of it);
// false when the bytes are no local header.
bool ZipDataStart(std::string_view localHeader, std::uint64_t& start);

// The entries' names from the directory's bytes; the names read before a
// damaged record are kept.
ZipRefusal ReadZipNames(std::string_view directory, std::uint64_t entries, std::vector<ZipName>& names);
