/*
 * Feeds view-space points to project_points and compares the 16-bit screen words. A coordinate
 * becomes v * 256 / z, cut toward zero, plus 160 for x or 100 for y; further words of an entry are
 * copied behind the pair. The expected values pin truncation, wrapping, packing and the empty
 * count.
 */
#include <gtest/gtest.h>

#include "engine/geometry/projection.h"

namespace {

TEST(Projection, DefaultPlaneCorners) {
    // -50 * 256 / 200 is -64, so x is 160 - 64 = 96; 49 gives 62, so y is 162.
    const int16_t view[4 * 3] = {-50, 49, 200, 49, 49, 200, 49, -50, 200, -50, -50, 200};
    int16_t screen[4 * 2];
    project_points(view, screen, 3, 4);
    const int16_t expected[4 * 2] = {96, 162, 222, 162, 222, 36, 96, 36};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(screen[i], expected[i]) << i;
}

TEST(Projection, DivisionTruncatesTowardZero) {
    // -49 * 256 / 200 = -62.72: -62, not -63.
    const int16_t view[3] = {-49, 49, 200};
    int16_t screen[2];
    project_points(view, screen, 3, 1);
    EXPECT_EQ(screen[0], 160 - 62);
    EXPECT_EQ(screen[1], 100 + 62);
}

TEST(Projection, CopiesAttributeWordsAndPacksScreenVertices) {
    const int16_t view[2 * 5] = {0, 0, 100, 7, -8, 100, -100, 50, 64, 0};
    // An output entry has one word less than its input, 4 against 5; the ninth word shows a write
    // past the end.
    int16_t screen[2 * 4 + 1];
    screen[8] = 1234;
    project_points(view, screen, 5, 2);
    const int16_t expected[8] = {160, 100, 7, -8, 160 + 512, 100 - 512, 64, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(screen[i], expected[i]) << i;
    EXPECT_EQ(screen[8], 1234);
}

TEST(Projection, QuotientIsCutTo16Bits) {
    // 16000 * 256 / 10 = 409600, whose low 16 bits are 16384.
    const int16_t view[3] = {16000, 0, 10};
    int16_t screen[2];
    project_points(view, screen, 3, 1);
    EXPECT_EQ(screen[0], int16_t(16384 + 160));
}

TEST(Projection, NonPositiveCountLeavesDestinationUntouched) {
    const int16_t view[3] = {1, 2, 3};
    int16_t screen[2] = {55, 66};
    project_points(view, screen, 3, 0);
    project_points(view, screen, 3, -1);
    EXPECT_EQ(screen[0], 55);
    EXPECT_EQ(screen[1], 66);
}

} // namespace
