#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

#include "FlatTables.h"

namespace {

// The flat tables keep what a plain std::unordered_map keeps: the first place of
// each key, through many growths, with keys that collide in their low bits.
TEST(FlatTables, KeepTheFirstPlaceAsAPlainMapDoes) {
    std::mt19937_64 random(20261216);
    NameTable names;
    IdTable ids;
    std::unordered_map<std::string, Place> plainNames;
    std::unordered_map<std::uint64_t, Place> plainIds;
    for (std::uint32_t line = 1; line <= 200000; ++line) {
        const Place here{line % 3, line};
        // Few enough distinct keys that about half the inserts are duplicates.
        const std::uint64_t id = random() % 100000 * (line % 2 ? 1 : 4096);
        std::string name = "名字" + std::to_string(random() % 100000);
        if (line % 7 == 0) name.append(line % 40, 'x');  // longer names, past the eight-byte steps
        if (line % 11 == 0) name = std::string(1, static_cast<char>(line % 256));

        const auto [plainName, nameAdded] = plainNames.emplace(name, here);
        const auto [firstName, addedName] = names.Insert(name, here);
        ASSERT_EQ(addedName, nameAdded) << line;
        ASSERT_EQ(firstName, plainName->second) << line;

        const auto [plainId, idAdded] = plainIds.emplace(id, here);
        const auto [firstId, addedId] = ids.Insert(id, here);
        ASSERT_EQ(addedId, idAdded) << line;
        ASSERT_EQ(firstId, plainId->second) << line;
    }
    EXPECT_EQ(names.Size(), plainNames.size());
    EXPECT_EQ(ids.Size(), plainIds.size());
    for (const auto& [name, place] : plainNames) {
        const Place* found = names.Find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, place);
    }
    for (const auto& [id, place] : plainIds) {
        const Place* found = ids.Find(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(*found, place);
    }
    EXPECT_EQ(names.Find("never inserted"), nullptr);
    EXPECT_EQ(ids.Find(123456789012345u), nullptr);
    EXPECT_EQ(NameTable().Find(""), nullptr);
    EXPECT_EQ(IdTable().Find(0), nullptr);
}

}  // namespace
