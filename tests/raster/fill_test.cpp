/*
 * Fills polygons into the fixture's back buffer and reads back which pixels changed and with what
 * colour. A flat vertex is x, y and a shaded one x, y, colour index; the list repeats the first
 * vertex at its end, and the count passed leaves that repeat out. Shaded colours are interpolated
 * with 9 fraction bits, first down the edges and then along each row.
 */
#include <gtest/gtest.h>

#include "engine/raster/fill_flat.h"
#include "engine/raster/fill_shaded.h"
#include "tests/raster/raster_fixture.h"

namespace {

using FlatFill = RasterTest;
using ShadedFill = RasterTest;

TEST_F(FlatFill, TrianglePaintsBothEndsOfEveryRow) {
    const int16_t triangle[4 * 2] = {10, 10, 20, 10, 10, 20, 10, 10};
    fill_flat(triangle, 3, 0x1234);
    std::set<std::pair<int, int>> expected;
    // The slanted side is x = 30 - y: row 10 runs from 10 to 20, row 20 holds the single pixel 10.
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 30 - y; ++x) expected.insert({x, y});
    EXPECT_EQ(painted(), expected);
    EXPECT_EQ(pixel(10, 10), 0x34);
    EXPECT_EQ(pixel(20, 10), 0x34);
}

TEST_F(FlatFill, PolygonsOffTheScreenPaintNothing) {
    // One quad past each side, coming as close as x = -1, x = 320, y = -1 and y = 200.
    const int16_t cases[][5 * 2] = {
        {-50, 10, -1, 10, -1, 60, -50, 60, -50, 10},
        {320, 10, 400, 10, 400, 60, 320, 60, 320, 10},
        {10, -90, 60, -90, 60, -1, 10, -1, 10, -90},
        {10, 200, 60, 200, 60, 260, 10, 260, 10, 200},
    };
    for (const auto& quad : cases) {
        fill_flat(quad, 4, 5);
        EXPECT_TRUE(painted().empty()) << quad[0] << "," << quad[1];
    }
}

TEST_F(FlatFill, PolygonCrossingTheEdgesIsClippedToTheScreen) {
    const int16_t quad[5 * 2] = {-40, 150, 30, 150, 30, 260, -40, 260, -40, 150};
    fill_flat(quad, 4, 7);
    std::set<std::pair<int, int>> expected;
    for (int y = 150; y <= 199; ++y)
        for (int x = 0; x <= 30; ++x) expected.insert({x, y});
    EXPECT_EQ(painted(), expected);
}

TEST_F(FlatFill, WholeScreenQuad) {
    const int16_t quad[5 * 2] = {-100, -100, 500, -100, 500, 400, -100, 400, -100, -100};
    fill_flat(quad, 4, 9);
    EXPECT_EQ(painted().size(), size_t(BACK_BUFFER_BYTES));
}

TEST_F(ShadedFill, SpanDividesByThePixelCount) {
    // Rows 1..4 run from 10 at x = 0 to 14 at x = 3: steps of 512, so no pixel shows 14.
    const int16_t quad[5 * 3] = {0, 0, 10, 3, 0, 14, 3, 5, 14, 0, 5, 10, 0, 0, 10};
    fill_shaded(quad, 4);
    for (int y = 1; y <= 4; ++y)
        for (int x = 0; x <= 3; ++x) EXPECT_EQ(pixel(x, y), 10 + x) << x << "," << y;
}

TEST_F(ShadedFill, OnePixelSpanShowsTheLeftValue) {
    // Down and back along one column, so both ends of each row meet at x = 5.
    const int16_t line[3 * 3] = {5, 0, 7, 5, 3, 7, 5, 0, 7};
    fill_shaded(line, 2);
    std::set<std::pair<int, int>> expected = {{5, 0}, {5, 1}, {5, 2}, {5, 3}};
    EXPECT_EQ(painted(), expected);
    for (int y = 0; y <= 3; ++y) EXPECT_EQ(pixel(5, y), 7);
}

TEST_F(ShadedFill, ColourIndicesWrapModulo256) {
    // 250 to 262 over a 13-pixel span: step 12 * 512 / 13 = 472.
    const int16_t quad[5 * 3] = {0, 0, 250, 12, 0, 262, 12, 2, 262, 0, 2, 250, 0, 0, 250};
    fill_shaded(quad, 4);
    for (int x = 0; x <= 12; ++x) EXPECT_EQ(pixel(x, 1), uint8_t((250 * 512 + 472 * x) >> 9)) << x;
    // 250 * 512 + 472 * 12 = 133664, which is 261 after the shift and 5 in a byte.
    EXPECT_EQ(pixel(12, 1), 5);
}

TEST_F(ShadedFill, ColourFollowsTheEdgesAcrossAClippedPolygon) {
    // The left edge is cut at column 0, its colour bisected with x: 100 at x = -100, 200 at x = 100.
    const int16_t quad[5 * 3] = {-100, 10, 100, 100, 10, 200, 100, 11, 200, -100, 11, 100, -100, 10, 100};
    fill_shaded(quad, 4);
    EXPECT_EQ(pixel(0, 10), 150);
    EXPECT_EQ(pixel(0, 11), 150);
    // From 150 to 200 over 101 pixels the step is 253, the fraction dropped, so 100 steps come to
    // 199.4; 200 is accepted as well.
    EXPECT_TRUE(pixel(100, 11) == 199 || pixel(100, 11) == 200);
}

} // namespace
