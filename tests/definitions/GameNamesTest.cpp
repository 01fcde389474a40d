/*
 * Checks where the Chinese names of the game's things come from and what is shown when there are
 * none. An in-memory game folder is read by ReadFrom, which goes from an asset index to the hash
 * of the lang file and on to the stored object, or takes a plain lang file from an old layout.
 * ReadLang is then given the text directly, to check single keys. Names are code page 936 inside
 * the program, so the helpers convert on both sides of each comparison with UTF-8 text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Cp936.h"
#include "GameIds.h"
#include "GameNames.h"
#include "MemoryFileSystem.h"

namespace {

// A game folder's Chinese lang file, as the game keeps it: named in the asset index, stored by its hash.
const std::string kHash = "3ab1e2bfeaf3c4fa5d1a3adb12b8db6f5a4b3c2d";
// Lines end in LF and CR LF by turns, and two of them hold no key at all, so that the reader has
// to step over both.
const std::string kLang = u8"tile.icePacked.name=浮冰\n"
                          u8"item.diamond.name=钻石\r\n"
                          u8"# a comment\n"
                          u8"a line without its sign\n"
                          u8"tile.cloth.name=羊毛\n"
                          u8"tile.cloth.white.name=白色羊毛\n"  // wool's two keys name it differently
                          u8"item.ingotIron.name=铁锭𝄞\n";    // a character code page 936 cannot hold
const std::string kIndex = R"({"objects": {"minecraft/sounds/step/stone1.ogg": {"hash": "0f00", "size": 3},
                                           "minecraft/lang/zh_CN.lang": {"hash": ")" + kHash + R"(", "size": 120}}})";

// An empty index leaves the index file out, and object = false leaves out what the index points
// to, so each can be missing alone. The object's folder is the first two characters of its hash,
// here "3a".
MemoryFileSystem GameFolder(const std::string& index, bool object) {
    MemoryFileSystem files;
    files.folders = {"/game", "/game/assets", "/game/assets/indexes", "/game/assets/objects"};
    if (!index.empty()) files.byPath["/game/assets/indexes/1.7.10.json"] = index;
    if (object) files.byPath["/game/assets/objects/3a/" + kHash] = kLang;
    return files;
}

// Give it only text that code page 936 can hold, because a failed conversion isn't reported.
std::string ToCp936(const std::string& utf8) {
    std::string cp936;
    Unrepresentable bad;
    Utf8ToCp936(utf8, cp936, bad);
    return cp936;
}

std::string Name(const GameNames& names, const GameThing* thing) { return Cp936ToUtf8(NameOfThing(*thing, &names)); }

TEST(GameNames, TheGameFoldersLangFileNamesTheGamesThingsInChinese) {
    struct Case {
        const char* what;
        MemoryFileSystem files;
        GameNames::Outcome outcome;
        std::string where;     // the file a note names
        std::string diamond;   // item 264
    };
    MemoryFileSystem withBom = GameFolder(kIndex, true);
    // The first line is cut off so that the diamond's key stands right behind the mark. A mark
    // taken as part of the key would lose that name.
    withBom.byPath["/game/assets/objects/3a/" + kHash] = "\xEF\xBB\xBF" + kLang.substr(kLang.find('\n') + 1);
    MemoryFileSystem legacy = GameFolder("", false);
    // In this index the key has no "minecraft/" before it, unlike in kIndex.
    legacy.byPath["/game/assets/indexes/legacy.json"] = R"({"virtual": true, "objects": {"lang/zh_CN.lang": {"hash": ")" + kHash + R"("}}})";
    legacy.byPath["/game/assets/objects/3a/" + kHash] = kLang;
    MemoryFileSystem oldLauncher = GameFolder("", false);
    oldLauncher.byPath["/game/assets/lang/zh_CN.lang"] = kLang;
    const Case cases[] = {
        {"found", GameFolder(kIndex, true), GameNames::Outcome::Read, "", u8"钻石"},
        {"a byte-order mark before the first key", withBom, GameNames::Outcome::Read, "", u8"钻石"},
        {"1.6.4's legacy index", legacy, GameNames::Outcome::Read, "", u8"钻石"},
        {"an old launcher's lang file", oldLauncher, GameNames::Outcome::Read, "", u8"钻石"},
        {"the object missing", GameFolder(kIndex, false), GameNames::Outcome::MissingObject, "assets/objects/3a/" + kHash, "Diamond"},
        {"a damaged index", GameFolder(R"({"objects": {"minecraft/lang/zh_CN.lang": )", true), GameNames::Outcome::DamagedIndex,
         "assets/indexes/1.7.10.json", "Diamond"},
        {"no index", GameFolder("", false), GameNames::Outcome::NoFiles, "assets/indexes/1.7.10.json", "Diamond"},
    };
    for (const Case& c : cases) {
        MemoryFileSystem files = c.files;
        GameNames names;
        names.ReadFrom(files, "/game");
        EXPECT_EQ(names.Read(), c.outcome) << c.what;
        // Where names the file at fault, so it is compared only when reading failed.
        if (c.outcome != GameNames::Outcome::Read) {
            EXPECT_EQ(names.Where(), c.where) << c.what;
        }
        // When nothing could be read, the name falls back to English instead of being empty.
        EXPECT_EQ(Name(names, GameItem(264)), c.diamond) << c.what;
    }
    GameNames names;
    names.ReadLang(kLang);
    EXPECT_EQ(Name(names, GameBlock(174)), u8"浮冰");
    EXPECT_EQ(Name(names, GameItem(174)), u8"浮冰");  // a block's item: its tile key
    // Keys that name a thing differently, no key, or a name code page 936 cannot hold: the English name.
    EXPECT_EQ(Name(names, GameBlock(35)), "Wool");
    EXPECT_EQ(Name(names, GameBlock(1)), "Stone");
    // One character outside the code page drops the whole Chinese name; it isn't cut down to the
    // part that fits.
    EXPECT_EQ(Name(names, GameItem(265)), "Iron Ingot");
    // Without names, the English name the game shows.
    EXPECT_EQ(Cp936ToUtf8(NameOfThing(*GameItem(264), nullptr)), "Diamond");
    // Found by Chinese name, whole or its start.
    for (const std::string query : {u8"钻石", u8"钻"}) {
        // The query goes in as code page 936, the form the names are held in. The lang text has no
        // key for diamond ore, so the item comes first here.
        const auto found = FindGameThings(ToCp936(query), &names);
        ASSERT_FALSE(found.empty()) << query;
        EXPECT_EQ(found.front()->id, 264) << query;
    }
}

}  // namespace
