/*
 * Runs draw_line on the fixture's back buffer and compares the set of pixels that changed with a
 * hand-written list. SetUp fills the buffer once per test, so a test that draws several lines
 * refills it between them. The comparison shows which pixels were hit, not the order they were hit
 * in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/raster/draw_line.h"
#include "tests/raster/raster_fixture.h"

namespace {

using DrawLine = RasterTest;

struct LineCase {
    ScreenPoint a, b;
    std::vector<std::pair<int, int>> pixels;
};

std::vector<std::pair<int, int>> column(int x, int from, int to) {
    std::vector<std::pair<int, int>> result;
    for (int y = from; y <= to; ++y) result.push_back({x, y});
    return result;
}

std::vector<std::pair<int, int>> row(int y, int from, int to) {
    std::vector<std::pair<int, int>> result;
    for (int x = from; x <= to; ++x) result.push_back({x, y});
    return result;
}

TEST_F(DrawLine, Cases) {
    const LineCase cases[] = {
        {{7, 9}, {7, 9}, {{7, 9}}},
        {{10, 10}, {13, 11}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
        {{13, 11}, {10, 10}, {{13, 11}, {12, 11}, {11, 10}, {10, 10}}},
        {{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
        // The end on row 0 goes through the clip to row 0, whose first average on the row is (1, 0).
        {{0, 0}, {3, 1}, {{1, 0}, {2, 1}, {3, 1}}},
        {{-10, 5}, {10, 5}, row(5, 0, 10)},
        {{400, 10}, {500, 50}, {}},
        {{5, -20}, {5, 250}, column(5, 0, 199)},
        {{319, 199}, {330, 210}, {{319, 199}}},
    };
    for (const LineCase& c : cases) {
        std::memset(screen, BACKGROUND, BACK_BUFFER_BYTES);
        // Only the low byte reaches the buffer: 0x142 is stored as 0x42, which differs from the
        // 0xEE background and so shows up in painted().
        draw_line(c.a, c.b, 0x142);
        const std::set<std::pair<int, int>> expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(painted(), expected) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        for (const auto& p : c.pixels) EXPECT_EQ(pixel(p.first, p.second), 0x42);
    }
}

TEST_F(DrawLine, EndPointsAreOnlyRead) {
    // Both ends lie off the screen, so the line is clipped at each end while the caller's points
    // stay as they are.
    const ScreenPoint a = {-30, -30}, b = {400, 300};
    draw_line(a, b, 1);
    EXPECT_EQ(a.x, -30);
    EXPECT_EQ(b.y, 300);
    EXPECT_FALSE(painted().empty());
}

} // namespace
