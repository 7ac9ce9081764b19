#include <gtest/gtest.h>

#include "engine/geometry/projection.h"
#include "engine/raster/fill_textured.h"
#include "tests/raster/raster_fixture.h"

namespace {

// Texels that name their own column (or row), so every painted pixel tells where it sampled.
struct CodedTextures {
    uint8_t column[64 * 64];
    uint8_t row[64 * 64];
    CodedTextures() {
        for (int v = 0; v < 64; ++v)
            for (int u = 0; u < 64; ++u) {
                column[64 * v + u] = uint8_t(u);
                row[64 * v + u] = uint8_t(v);
            }
    }
};

class TexturedFill : public RasterTest {
  protected:
    // The square of side 100 at z = 200 facing the viewer, first vertex at the lower left.
    int16_t view[5 * 5] = {-50, 50, 200, 0,   64,  50, 50, 200, 64, 64,  50, -50, 200,
                           64,  0,  -50, -50, 200, 0,  0,  -50, 50, 200, 0,  64};
    int16_t projected[5 * 4];
    const Vec3 axis_u = {100, 0, 0};
    const Vec3 axis_v = {0, 100, 0};
    CodedTextures textures;

    void fill_square(const uint8_t* texture) {
        project_points(view, projected, 5, 5);
        fill_textured(projected, 4, view, axis_u, axis_v, texture, 6, 6);
    }
};

TEST_F(TexturedFill, SquareCornersProjectToTheExpectedColumnsAndRows) {
    project_points(view, projected, 5, 5);
    const int16_t expected[4][2] = {{96, 164}, {224, 164}, {224, 36}, {96, 36}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(projected[4 * i], expected[i][0]);
        EXPECT_EQ(projected[4 * i + 1], expected[i][1]);
    }
}

TEST_F(TexturedFill, PaintsEverySpanButItsRightmostPixel) {
    fill_square(textures.column);
    std::set<std::pair<int, int>> expected;
    for (int y = 36; y <= 164; ++y)
        for (int x = 96; x <= 223; ++x) expected.insert({x, y});
    EXPECT_EQ(painted(), expected);
}

TEST_F(TexturedFill, PixelToTexelMap) {
    uint8_t u_of[SCREEN_HEIGHT][SCREEN_WIDTH], v_of[SCREEN_HEIGHT][SCREEN_WIDTH];
    fill_square(textures.column);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) u_of[y][x] = pixel(x, y);
    std::memset(screen, BACKGROUND, BACK_BUFFER_BYTES);
    fill_square(textures.row);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) v_of[y][x] = pixel(x, y);

    const struct {
        int x, y, u, v;
    } points[] = {
        {160, 100, 32, 32}, {96, 36, 0, 0},  {223, 36, 63, 0}, {223, 163, 63, 63},
        {98, 36, 1, 0},     {96, 164, 0, 0}, // the bottom row lies at v = 64 exactly and wraps to row 0
    };
    for (const auto& p : points) {
        EXPECT_EQ(u_of[p.y][p.x], p.u) << p.x << "," << p.y;
        EXPECT_EQ(v_of[p.y][p.x], p.v) << p.x << "," << p.y;
    }
    EXPECT_EQ(u_of[100][224], BACKGROUND);
    // Facing the viewer the map is affine: two pixels per texel in both directions.
    for (int y = 36; y <= 164; ++y)
        for (int x = 96; x <= 223; ++x) {
            ASSERT_EQ(u_of[y][x], (x - 96) / 2) << x << "," << y;
            ASSERT_EQ(v_of[y][x], ((y - 36) / 2) % 64) << x << "," << y;
        }
}

TEST_F(TexturedFill, WholeTextureSidesInTheBaseCoordinatesChangeNothing) {
    fill_square(textures.column);
    std::vector<uint8_t> reference(screen, screen + BACK_BUFFER_BYTES);
    view[3] = 64 * 3;
    view[4] = 64 - 128;
    std::memset(screen, BACKGROUND, BACK_BUFFER_BYTES);
    fill_square(textures.column);
    EXPECT_EQ(std::vector<uint8_t>(screen, screen + BACK_BUFFER_BYTES), reference);
}

TEST_F(TexturedFill, OnePixelSpansPaintNothing) {
    const int16_t line[3 * 4] = {50, 10, 0, 0, 50, 40, 0, 0, 50, 10, 0, 0};
    fill_textured(line, 2, view, axis_u, axis_v, textures.column, 6, 6);
    EXPECT_TRUE(painted().empty());
}

TEST_F(TexturedFill, SmallerTextureTilesItsOwnSide) {
    // A 16-texel texture (shift 4) with an axis spanning 16 texels: the same square shows it once,
    // eight pixels per texel across its 128 columns.
    uint8_t small[16 * 16];
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) small[16 * v + u] = uint8_t(u + 16 * v);
    int16_t small_view[5 * 5];
    std::memcpy(small_view, view, sizeof view);
    small_view[4] = 16;
    project_points(small_view, projected, 5, 5);
    fill_textured(projected, 4, small_view, axis_u, axis_v, small, 4, 4);
    EXPECT_EQ(pixel(96, 36), 0);
    EXPECT_EQ(pixel(96 + 8, 36), 1);
    EXPECT_EQ(pixel(223, 36), 15);
    EXPECT_EQ(pixel(96, 36 + 8), 16);
    EXPECT_EQ(pixel(223, 163), 255);
}

TEST_F(TexturedFill, PlaneSeenAtAnAngleIsPerspectiveCorrect) {
    // The square turned about the y axis: left side nearer (z 150), right side farther (z 250).
    int16_t turned[5 * 5] = {-50, 50, 150, 0,   64,  50, 50, 250, 64, 64,  50, -50, 250,
                             64,  0,  -50, -50, 150, 0,  0,  -50, 50, 150, 0,  64};
    const Vec3 slanted_u = {100, 0, 100};
    project_points(turned, projected, 5, 5);
    fill_textured(projected, 4, turned, slanted_u, axis_v, textures.column, 6, 6);
    // The plane's middle (u = 32, at x 0, z 200) projects to the centre column 160.
    EXPECT_EQ(pixel(160, 100), 32);
    // The nearer half covers more columns than the farther one.
    int near_columns = 0, far_columns = 0;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const uint8_t u = pixel(x, 100);
        if (u == BACKGROUND) continue;
        (u < 32 ? near_columns : far_columns) += 1;
    }
    EXPECT_GT(near_columns, far_columns + 20);
}

} // namespace
