#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZipDirectory.h"
#include "support/TestZip.h"

namespace {

// The names of a zip as the game folder's reader finds them, and why it stopped.
ZipRefusal NamesOf(const std::string& zip, std::vector<std::string>& found) {
    ZipDirectoryPlace place;
    const std::string tail = zip.substr(zip.size() > kZipTailSize ? zip.size() - kZipTailSize : 0);
    if (const ZipRefusal refusal = FindZipDirectory(tail, zip.size(), place); refusal != ZipRefusal::None) return refusal;
    std::vector<ZipName> names;
    const ZipRefusal refusal =
        ReadZipNames(std::string_view(zip).substr(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size)),
                     place.entries, names);
    for (const ZipName& name : names) found.emplace_back(name.name);
    return refusal;
}

const std::vector<std::string> kNames = {"assets/qova/textures/blocks/ruby.png", "assets/qova/textures/items/gem.png"};

TEST(ZipDirectory, ZipsAsPlayersGetThem) {
    std::vector<std::string> found;
    // A comment after the end record, as archivers and packers write one, of any length up to the longest.
    for (const std::string& comment : {std::string("Packed by a launcher"), std::string(0xFFFF, 'c')}) {
        found.clear();
        EXPECT_EQ(NamesOf(TestZip(kNames, comment), found), ZipRefusal::None) << comment.size();
        EXPECT_EQ(found, kNames);
    }
    // A comment that claims more than is there: no end record found.
    std::string claims = TestZip(kNames, "short");
    claims[claims.size() - 7] = 9;  // the comment's length, low byte
    found.clear();
    EXPECT_EQ(NamesOf(claims, found), ZipRefusal::NotAZip);
}

TEST(ZipDirectory, DamagedDirectoriesStopAtTheDamage) {
    const std::string zip = TestZip(kNames);
    const std::size_t directory = zip.find("PK\x01\x02");
    // The second record claims a name longer than the bytes that are there: the first name is kept.
    std::string longName = zip;
    const std::size_t second = longName.find("PK\x01\x02", directory + 4);
    longName[second + 28] = static_cast<char>(0xFF);
    longName[second + 29] = static_cast<char>(0x7F);
    std::vector<std::string> found;
    EXPECT_EQ(NamesOf(longName, found), ZipRefusal::Damaged);
    EXPECT_EQ(found, std::vector<std::string>{kNames[0]});
    // A directory cut short (the file truncated before its end record): no end record at all.
    found.clear();
    EXPECT_EQ(NamesOf(zip.substr(0, zip.size() - 30), found), ZipRefusal::NotAZip);
    // An end record whose directory runs past the file.
    std::string past = zip;
    past[past.size() - 10] = static_cast<char>(0x7F);  // the directory's size, low byte of its high half
    found.clear();
    EXPECT_EQ(NamesOf(past, found), ZipRefusal::Damaged);
    // The end record names more entries than the directory holds.
    std::string more = zip;
    more[more.size() - 12] = 3;  // entries in all
    found.clear();
    EXPECT_EQ(NamesOf(more, found), ZipRefusal::Damaged);
    EXPECT_EQ(found, kNames);
}

}  // namespace

namespace {

// An entry's place, from its directory record, leads to its bytes: past its local header, whose name
// and extra field it skips; a ZIP64 extra field gives what the record leaves at its largest.
TEST(ZipDirectory, AnEntrysPlaceLeadsToItsBytes) {
    // One stored entry holding "PNG!" after its local header with a 3-byte extra field.
    std::string zip;
    const std::string name = "assets/qova/textures/items/ruby.png", data = "PNG!";
    LittleEndian(zip, 0x04034B50, 4);
    LittleEndian(zip, 20, 2), LittleEndian(zip, 0x0800, 2), LittleEndian(zip, 0, 2), LittleEndian(zip, 0, 4);
    LittleEndian(zip, 0x12345678, 4), LittleEndian(zip, data.size(), 4), LittleEndian(zip, data.size(), 4);
    LittleEndian(zip, name.size(), 2), LittleEndian(zip, 3, 2);
    zip += name + "xyz" + data;
    std::string directory;
    LittleEndian(directory, 0x02014B50, 4);
    LittleEndian(directory, 20, 2), LittleEndian(directory, 20, 2), LittleEndian(directory, 0x0800, 2);
    LittleEndian(directory, 8, 2), LittleEndian(directory, 0, 4), LittleEndian(directory, 0x12345678, 4);
    LittleEndian(directory, 0xFFFFFFFF, 4), LittleEndian(directory, data.size(), 4), LittleEndian(directory, name.size(), 2);
    LittleEndian(directory, 12, 2), LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 2);
    LittleEndian(directory, 0, 2), LittleEndian(directory, 0, 4), LittleEndian(directory, 0, 4);
    directory += name;
    LittleEndian(directory, 0x0001, 2), LittleEndian(directory, 8, 2), LittleEndian(directory, data.size(), 8);  // ZIP64: the compressed size
    std::vector<ZipName> names;
    ASSERT_EQ(ReadZipNames(directory, 1, names), ZipRefusal::None);
    ASSERT_EQ(names.size(), 1u);
    const ZipEntryPlace& place = names[0].place;
    EXPECT_EQ(place.method, 8);
    EXPECT_EQ(place.crc, 0x12345678u);
    EXPECT_EQ(place.compressedSize, data.size());
    EXPECT_EQ(place.size, data.size());
    EXPECT_EQ(place.localHeaderOffset, 0u);
    std::uint64_t start = 0;
    ASSERT_TRUE(ZipDataStart(zip.substr(place.localHeaderOffset, kZipLocalHeaderSize), start));
    EXPECT_EQ(zip.substr(place.localHeaderOffset + start, place.compressedSize), data);
    EXPECT_FALSE(ZipDataStart(directory.substr(0, kZipLocalHeaderSize), start));  // no local header
    EXPECT_FALSE(ZipDataStart(zip.substr(0, 29), start));                         // cut short
    // Only stored and deflated entries of at most a megabyte are read for a picture.
    struct Case {
        ZipEntryPlace place;
        ZipEntryReading reading;
    };
    for (const Case& c : {Case{{0, 0, 10, 10, 0}, ZipEntryReading::Stored}, Case{{8, 0, 10, 40, 0}, ZipEntryReading::Deflated},
                          Case{{12, 0, 10, 40, 0}, ZipEntryReading::OtherMethod},
                          Case{{8, 0, 10, kMostEntryBytes + 1, 0}, ZipEntryReading::TooLarge},
                          Case{{0, 0, kMostEntryBytes, kMostEntryBytes, 0}, ZipEntryReading::Stored}})
        EXPECT_EQ(ReadingOf(c.place), c.reading) << c.place.method << " " << c.place.size;
}

}  // namespace

#include "ZipWriter.h"

namespace {

// The zip the page downloads reads back with the reader the game folder's zips are read with, each
// entry stored with its CRC-32 (of "123456789", 0xCBF43926, as every CRC-32 gives it).
TEST(ZipWriter, WhatItWritesReadsBackEntryByEntry) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    const std::vector<std::pair<std::string, std::string>> files = {{"qova/a.qova", "item,a,4000,a\r\n"},
                                                                    {u8"qova/红宝石.qova", std::string("\xBA\xEC\r\n", 4)}};
    const std::string zip = StoredZip(files);
    ZipDirectoryPlace place;
    ASSERT_EQ(FindZipDirectory(zip, zip.size(), place), ZipRefusal::None);
    std::vector<ZipName> names;
    ASSERT_EQ(ReadZipNames(std::string_view(zip).substr(place.offset, place.size), place.entries, names), ZipRefusal::None);
    ASSERT_EQ(names.size(), files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        EXPECT_EQ(names[k].name, files[k].first);
        EXPECT_TRUE(names[k].markedUtf8);
        EXPECT_EQ(ReadingOf(names[k].place), ZipEntryReading::Stored);
        EXPECT_EQ(names[k].place.crc, Crc32(files[k].second));
        std::uint64_t start = 0;
        ASSERT_TRUE(ZipDataStart(zip.substr(names[k].place.localHeaderOffset, kZipLocalHeaderSize), start));
        EXPECT_EQ(zip.substr(names[k].place.localHeaderOffset + start, names[k].place.size), files[k].second);
    }
}

}  // namespace
