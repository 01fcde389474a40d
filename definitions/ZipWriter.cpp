/*
 * Builds a whole zip in memory in one pass over the files. StoredZip appends each local header and
 * its bytes to one string and the matching directory record to another, then joins them and closes
 * with the end record.
 */
#include "ZipWriter.h"

#include <array>

namespace {

// Appends the low width bytes, lowest first: 0x0800 in two bytes is 00 08.
void Little(std::string& out, std::uint64_t value, int width) {
    for (int k = 0; k < width; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Built once, on the first call; each entry holds eight bit steps, so the loop below needs one
    // lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    // Starting from all ones makes leading zero bytes change the result; empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string zip, directory;
    for (const auto& [name, bytes] : files) {
        const std::uint32_t crc = Crc32(bytes);
        // Taken before the header is appended, as the directory record points back to it. After a
        // first file with a 6-byte name and 10 bytes, the second starts at 30 + 6 + 10 = 46.
        const std::size_t local = zip.size();
        // Version 2.0, names in UTF-8 (bit 11), stored, no time.
        Little(zip, 0x04034B50, 4);
        Little(zip, 20, 2), Little(zip, 0x0800, 2), Little(zip, 0, 2), Little(zip, 0, 4);
        Little(zip, crc, 4), Little(zip, bytes.size(), 4), Little(zip, bytes.size(), 4);
        Little(zip, name.size(), 2), Little(zip, 0, 2);
        zip += name;
        zip += bytes;
        Little(directory, 0x02014B50, 4);
        Little(directory, 20, 2), Little(directory, 20, 2), Little(directory, 0x0800, 2), Little(directory, 0, 2);
        Little(directory, 0, 4), Little(directory, crc, 4), Little(directory, bytes.size(), 4), Little(directory, bytes.size(), 4);
        Little(directory, name.size(), 2), Little(directory, 0, 2), Little(directory, 0, 2), Little(directory, 0, 2);
        Little(directory, 0, 2), Little(directory, 0, 4), Little(directory, local, 4);
        directory += name;
    }
    // Must be read before the directory is joined on. With no files, only the 22-byte end record
    // is written.
    const std::size_t offset = zip.size();
    zip += directory;
    Little(zip, 0x06054B50, 4);
    Little(zip, 0, 2), Little(zip, 0, 2), Little(zip, files.size(), 2), Little(zip, files.size(), 2);
    Little(zip, directory.size(), 4), Little(zip, offset, 4), Little(zip, 0, 2);
    return zip;
}
