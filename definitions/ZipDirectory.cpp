/*
 * Finds and reads a zip's listing from byte ranges the caller supplies, keeping no state between
 * calls. FindZipDirectory turns the file's tail into the directory's place, and ReadZipNames walks
 * the directory's bytes into names and entry places. For one entry, ReadingOf then tells how its
 * data can be read, and ZipDataStart how far after its local header that data begins. The names
 * are views, so the directory's bytes must outlive them.
 */
#include "ZipDirectory.h"

namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50, kZip64EndSignature = 0x06064B50,
                        kZip64LocatorSignature = 0x07064B50, kEntrySignature = 0x02014B50, kLocalSignature = 0x04034B50;

// Checks no bounds: at + width must not pass the end. The bytes 50 4B 05 06 give 0x06054B50.
std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < width; ++k) value |= std::uint64_t{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
    return value;
}

}  // namespace

ZipRefusal FindZipDirectory(std::string_view tail, std::uint64_t fileSize, ZipDirectoryPlace& place) {
    if (tail.size() < 22 || tail.size() > fileSize) return ZipRefusal::NotAZip;
    // The last end record whose comment runs exactly to the end.
    std::size_t at = tail.size() - 22;
    // A signature that merely occurs inside a comment is passed over unless its own length field
    // also lands on the end. Offset 0 is tested before giving up, so the unsigned at never wraps.
    for (;; --at) {
        if (Little(tail, at, 4) == kEndSignature && at + 22 + Little(tail, at + 20, 2) == tail.size()) break;
        if (at == 0) return ZipRefusal::NotAZip;
    }
    place.entries = Little(tail, at + 10, 2);
    place.size = Little(tail, at + 12, 4);
    place.offset = Little(tail, at + 16, 4);
    if (place.entries == 0xFFFF || place.size == 0xFFFFFFFF || place.offset == 0xFFFFFFFF) {
        // ZIP64: the locator just before the end record names the ZIP64 end record.
        if (at < 20 || Little(tail, at - 20, 4) != kZip64LocatorSignature) return ZipRefusal::Damaged;
        const std::uint64_t record = Little(tail, at - 20 + 8, 8);
        // The locator holds an offset in the file, not in the tail. With a file of 100000 bytes
        // and a tail of 65577, the tail starts at 34423, so a record at 99900 is at 65477 here.
        const std::uint64_t tailStart = fileSize - tail.size();
        if (record < tailStart || record - tailStart + 56 > tail.size()) return ZipRefusal::TooLarge;
        const std::size_t in = static_cast<std::size_t>(record - tailStart);
        if (Little(tail, in, 4) != kZip64EndSignature) return ZipRefusal::Damaged;
        place.entries = Little(tail, in + 32, 8);
        place.size = Little(tail, in + 40, 8);
        place.offset = Little(tail, in + 48, 8);
    }
    // Subtracting, rather than adding offset and size, keeps a huge size from wrapping round.
    if (place.offset > fileSize || place.size > fileSize - place.offset) return ZipRefusal::Damaged;
    return ZipRefusal::None;
}

ZipRefusal ReadZipNames(std::string_view directory, std::uint64_t entries, std::vector<ZipName>& names) {
    std::size_t at = 0;
    for (std::uint64_t entry = 0; entry < entries; ++entry) {
        // Each record's full length is checked before at moves past it, so at never exceeds the
        // size and this subtraction cannot wrap. An entry count set too high ends here as Damaged.
        if (directory.size() - at < 46 || Little(directory, at, 4) != kEntrySignature) return ZipRefusal::Damaged;
        const std::size_t nameLength = Little(directory, at + 28, 2), extraLength = Little(directory, at + 30, 2),
                          commentLength = Little(directory, at + 32, 2);
        const std::size_t recordLength = 46 + nameLength + extraLength + commentLength;
        if (directory.size() - at < recordLength) return ZipRefusal::Damaged;
        ZipEntryPlace place;
        place.method = static_cast<std::uint16_t>(Little(directory, at + 10, 2));
        place.crc = static_cast<std::uint32_t>(Little(directory, at + 16, 4));
        place.compressedSize = Little(directory, at + 20, 4);
        place.size = Little(directory, at + 24, 4);
        place.localHeaderOffset = Little(directory, at + 42, 4);
        // ZIP64: the values the record leaves at their largest are in its extra field, in this order.
        const std::string_view extra = directory.substr(at + 46 + nameLength, extraLength);
        // A block running past the extra field ends the walk but not the entry, which keeps the
        // values it has.
        for (std::size_t field = 0; field + 4 <= extra.size();) {
            const std::size_t id = Little(extra, field, 2), length = Little(extra, field + 2, 2);
            if (field + 4 + length > extra.size()) break;
            if (id == 0x0001) {
                std::size_t value = field + 4;
                // Only values at their largest take eight bytes: if just the offset is, it is read
                // from the block's start.
                for (std::uint64_t* wide : {&place.size, &place.compressedSize, &place.localHeaderOffset})
                    if (*wide == 0xFFFFFFFF && value + 8 <= field + 4 + length) {
                        *wide = Little(extra, value, 8);
                        value += 8;
                    }
            }
            field += 4 + length;
        }
        names.push_back({directory.substr(at + 46, nameLength), (Little(directory, at + 8, 2) & 0x0800) != 0, place});
        at += recordLength;
    }
    return ZipRefusal::None;
}

ZipEntryReading ReadingOf(const ZipEntryPlace& place) {
    if (place.method != 0 && place.method != 8) return ZipEntryReading::OtherMethod;
    if (place.compressedSize > kMostEntryBytes || place.size > kMostEntryBytes) return ZipEntryReading::TooLarge;
    return place.method == 0 ? ZipEntryReading::Stored : ZipEntryReading::Deflated;
}

bool ZipDataStart(std::string_view localHeader, std::uint64_t& start) {
    if (localHeader.size() < kZipLocalHeaderSize || Little(localHeader, 0, 4) != kLocalSignature) return false;
    // The local header's own lengths count, since its extra field may differ from the directory's.
    // A 9-byte name and no extra field give 39.
    start = kZipLocalHeaderSize + Little(localHeader, 26, 2) + Little(localHeader, 28, 2);
    return true;
}
