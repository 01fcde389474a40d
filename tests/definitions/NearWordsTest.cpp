#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "NearWords.h"

namespace {

// Many names searched through their index give what a search one by one of them in byte order gives: the
// same word in other capitals first, else the nearest within the limit, the least in byte order among the
// nearest. Names and
// words drawn from a few letters, a digit and GBK's 红 and 宝 (code page 936), so that near ones abound.
TEST(NearNames, FindWhatASearchOneByOneFinds) {
    std::mt19937 random(17);
    const std::vector<std::string> pieces = {"a", "b", "A", "7", "\xBA\xEC", "\xB1\xA6"};
    const auto word = [&](std::size_t shortest) {
        std::string text;
        for (std::size_t k = std::uniform_int_distribution<std::size_t>(shortest, 7)(random); k > 0; --k)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        return text;
    };
    for (const std::size_t count : {10u, 300u}) {  // one by one, and through the index
        std::vector<std::string> names;
        for (std::size_t k = 0; k < count; ++k) names.push_back(word(1));
        const NearNames near(names);
        std::sort(names.begin(), names.end());
        const std::vector<std::string_view> views(names.begin(), names.end());
        for (int k = 0; k < 2000; ++k) {
            const std::string asked = word(1);
            EXPECT_EQ(near.Nearest(asked), NearestWord(asked, views)) << asked << " among " << count;
        }
    }
    // Names that differ in their last digits, as a modpack's numbered materials do.
    std::vector<std::string> numbered;
    for (int k = 10003; k < 12000; k += 8) numbered.push_back("MATERIAL" + std::to_string(k));
    const NearNames near(numbered);
    EXPECT_EQ(near.Nearest("MATERIAL10002"), "MATERIAL10003");
    EXPECT_EQ(near.Nearest("material10011"), "MATERIAL10011");
    EXPECT_EQ(near.Nearest("MATERIAL1001"), "MATERIAL10011");
    EXPECT_EQ(near.Nearest("OTHER"), "");
}

}  // namespace
