/*
 * Builds a small zip archive in memory, as a byte string, from a list of entry names. One pass
 * over the names fills the archive and its central directory side by side; the directory and the
 * end record then follow the last local header. Offsets are therefore simply the archive's length
 * at the moment they are needed.
 */
#pragma once

// A zip as archivers write it (stored, empty entries): local headers, the
// central directory, its end record, and the archive's comment, if any.
#include <cstdint>
#include <string>
#include <vector>

// Takes the lowest byte first, so 0x04034B50 in 4 bytes becomes 50 4B 03 04. Bits above the given
// width are dropped.
inline void LittleEndian(std::string& out, std::uint64_t value, int width) {
    for (int k = 0; k < width; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

inline std::string TestZip(const std::vector<std::string>& names, const std::string& comment = "") {
    std::string zip, directory;
    for (const std::string& name : names) {
        // Read before the header is appended: the directory entry must point at this header's
        // first byte, 0 for the first name.
        const std::size_t local = zip.size();
        LittleEndian(zip, 0x04034B50, 4);
        LittleEndian(zip, 20, 2), LittleEndian(zip, 0x0800, 2), LittleEndian(zip, 0, 2), LittleEndian(zip, 0, 4);
        LittleEndian(zip, 0, 4), LittleEndian(zip, 0, 4), LittleEndian(zip, 0, 4);
        LittleEndian(zip, name.size(), 2), LittleEndian(zip, 0, 2);
        zip += name;
        LittleEndian(directory, 0x02014B50, 4);
        LittleEndian(directory, 20, 2), LittleEndian(directory, 20, 2), LittleEndian(directory, 0x0800, 2);
        LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 4), LittleEndian(directory, 0, 4);
        LittleEndian(directory, 0, 4), LittleEndian(directory, 0, 4), LittleEndian(directory, name.size(), 2);
        LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 2);
        LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 4), LittleEndian(directory, local, 4);
        directory += name;
    }
    // One name "a" gives a 30-byte header and 1 byte of name, so the directory begins at 31.
    const std::size_t offset = zip.size();
    zip += directory;
    LittleEndian(zip, 0x06054B50, 4);
    LittleEndian(zip, 0, 2), LittleEndian(zip, 0, 2), LittleEndian(zip, names.size(), 2);
    LittleEndian(zip, names.size(), 2), LittleEndian(zip, directory.size(), 4), LittleEndian(zip, offset, 4);
    LittleEndian(zip, comment.size(), 2);
    return zip + comment;
}
