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
