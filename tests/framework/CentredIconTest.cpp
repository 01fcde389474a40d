/*
 * Checks the origin CentreIcon gives a 32 x 32 icon; the expected values fit (extent - 32 + 1) / 2
 * in integer division: 33 gives 2 / 2 = 1, 0 gives -31 / 2 = -15.
 */
#include <gtest/gtest.h>

#include "CentredIcon.h"

namespace {

struct IconCase {
    int width, height, x, y;
};

TEST(CentreIcon, HalvesRoundUpAndTruncateTowardZero) {
    // A 32 x 32 icon in client areas of several sizes.
    for (const IconCase& c : {IconCase{100, 50, 34, 9}, IconCase{31, 31, 0, 0}, IconCase{0, 0, -15, -15},
                              IconCase{32, 32, 0, 0}, IconCase{33, 34, 1, 1}, IconCase{1, 2, -15, -14}}) {
        const IconOrigin at = CentreIcon(c.width, c.height, 32, 32);
        EXPECT_EQ(at.x, c.x) << c.width << " x " << c.height;
        EXPECT_EQ(at.y, c.y) << c.width << " x " << c.height;
    }
}

}  // namespace
