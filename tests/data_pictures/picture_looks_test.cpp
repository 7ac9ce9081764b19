// Faults a viewer sees in the pictures: raster bars with seams or steps, a highlight that is a flat
// blob, stars that show by day, a dusk too dark to read, and a sea that flickers near the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/data_pictures/picture_reading.h"
#include "tools/make_data/pictures/landscape_layout.h"
#include "tools/make_data/pictures/show.h"
#include "tools/make_data/pictures/show_palette.h"

namespace {

uint8_t at(const Bytes& picture, int x, int y) {
    return picture[size_t(y) * 320 + size_t(x)];
}

TEST(TitleBars, EveryRowIsOneColourAndEachBarRisesAndFallsOnce) {
    const Bytes picture = read_data_file("grrets0.raw");
    const std::vector<Colour6> palette = palette6(read_data_file("grrets1.pal"), 2);
    ASSERT_EQ(picture.size(), 64000u);
    ASSERT_EQ(palette.size(), 256u);
    std::vector<int> profile;
    for (int y = TITLE_BARS_TOP; y < 200; ++y) {
        for (int x = 1; x < 320; ++x)
            ASSERT_EQ(at(picture, x, y), at(picture, 0, y)) << "row " << y << " steps";
        profile.push_back(brightness(palette[at(picture, 0, y)]));
    }
    const int rows = 2 * TITLE_BAR_HALF_HEIGHT + 1;
    for (int bar = 0; bar < TITLE_BAR_COUNT; ++bar) {
        const int first = bar * rows, middle = first + TITLE_BAR_HALF_HEIGHT;
        for (int k = first + 1; k <= middle; ++k) EXPECT_GT(profile[size_t(k)], profile[size_t(k - 1)]) << k;
        for (int k = middle + 1; k < first + rows; ++k)
            EXPECT_LT(profile[size_t(k)], profile[size_t(k - 1)]) << k;
        // Where two bars meet, both rims are dark: no bright seam at the join.
        EXPECT_LE(profile[size_t(first)], profile[size_t(middle)] / 4) << "bar " << bar;
    }
}

// The planet's specular highlight on grrets4.raw: its near-white core is a disc, and the light falls
// off from it in small steps rather than at a hard edge.
TEST(PlanetHighlight, IsRoundWithinAPixelAndFallsOffSmoothly) {
    const Bytes picture = read_data_file("grrets4.raw");
    ASSERT_EQ(picture.size(), 64000u);
    const int core_from = SHOW_FIRE.first + SHOW_FIRE.count - 2,
              fire_last = SHOW_FIRE.first + SHOW_FIRE.count - 1;
    double sx = 0, sy = 0;
    int area = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (at(picture, x, y) >= core_from && at(picture, x, y) <= fire_last) sx += x, sy += y, ++area;
    ASSERT_GE(area, 12) << "no highlight";
    const double cx = sx / area, cy = sy / area;
    double outermost_in = 0, innermost_out = 1e9;
    for (int y = int(cy) - 20; y <= int(cy) + 20; ++y)
        for (int x = int(cx) - 20; x <= int(cx) + 20; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const bool in = at(picture, x, y) >= core_from && at(picture, x, y) <= fire_last;
            if (in) outermost_in = std::max(outermost_in, d);
            if (!in) innermost_out = std::min(innermost_out, d);
        }
    EXPECT_LE(outermost_in - innermost_out, 1.5) << "the core is not a disc";
    for (int k = 1; k < 14; ++k) {
        const int x = int(std::lround(cx)) + k, y = int(std::lround(cy));
        EXPECT_LE(std::abs(at(picture, x, y) - at(picture, x - 1, y)), 8) << "hard edge " << k << " right";
    }
}

// The stars of image.raw are ghosts: in the day palette each takes the sky's colour around it.
TEST(LakePicture, StarsDoNotShowInTheDaySky) {
    const Bytes picture = read_data_file("image.raw");
    const std::vector<Colour6> day = palette6(read_data_file("pal1.pal"), 0);
    ASSERT_EQ(picture.size(), 64000u);
    ASSERT_EQ(day.size(), 256u);
    auto is_sky = [](int i) { return i >= SHOWN_SKY_FIRST && i < SHOWN_SKY_FIRST + SHOWN_SKY_COUNT; };
    int stars = 0;
    for (int y = 1; y < STAR_ROWS; ++y)
        for (int x = 1; x < 319; ++x) {
            const int star = at(picture, x, y);
            if (star < SHOWN_STAR_FIRST || star >= SHOWN_STAR_FIRST + SHOWN_STAR_COUNT) continue;
            ++stars;
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (is_sky(at(picture, x + dx, y + dy))) {
                        const Colour6 c = day[at(picture, x + dx, y + dy)];
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
                    }
            if (n == 0) continue;
            const Colour6 c = day[size_t(star)];
            EXPECT_LE(std::abs(c.r - sum[0] / n), 2.0) << "star at " << x << "," << y;
            EXPECT_LE(std::abs(c.g - sum[1] / n), 2.0) << "star at " << x << "," << y;
            EXPECT_LE(std::abs(c.b - sum[2] / n), 2.0) << "star at " << x << "," << y;
        }
    EXPECT_GE(stars, 40);
}

// The night sky has stars all over it: none of its bands of four rows is left without them.
TEST(LakePicture, StarsCoverEveryBandOfTheNightSky) {
    const Bytes picture = read_data_file("image.raw");
    ASSERT_EQ(picture.size(), 64000u);
    for (int band = 0; band < STAR_ROWS / 4; ++band) {
        int stars = 0;
        for (int y = band * 4; y < band * 4 + 4; ++y)
            for (int x = 0; x < 320; ++x) {
                const int p = at(picture, x, y);
                stars += p >= SHOWN_STAR_FIRST && p < SHOWN_STAR_FIRST + SHOWN_STAR_COUNT ? 1 : 0;
            }
        EXPECT_GE(stars, 2) << "rows " << band * 4 << " to " << band * 4 + 3;
    }
}

// Under the dusk palette the forest, pines, bank and water below the water line must not sink into
// one near-black: most of it stays above the darkest steps, and it spans a range of brightness.
TEST(LakePicture, LowerHalfReadsAtDusk) {
    const Bytes picture = read_data_file("image.raw");
    const std::vector<Colour6> dusk = palette6(read_data_file("pal2.pal"), 0);
    ASSERT_EQ(picture.size(), 64000u);
    ASSERT_EQ(dusk.size(), 256u);
    std::vector<int> levels;
    for (int y = HORIZON; y < 200; ++y)
        for (int x = 0; x < 320; ++x) levels.push_back(brightness(dusk[at(picture, x, y)]));
    std::sort(levels.begin(), levels.end());
    const size_t n = levels.size();
    EXPECT_GE(levels[n / 10], 4);
    EXPECT_GE(levels[n / 2], 8);
    EXPECT_GE(levels[9 * n / 10] - levels[n / 10], 10);
}

// vek5.raw's sea near the horizon, under the shores at both sides: the mirrored shores stay calm from
// one pixel to the next, where a mirror of dithered faces would flicker.
TEST(StartPicture, SeaUnderTheShoresDoesNotFlicker) {
    const Bytes file = read_data_file("vek5.raw");
    ASSERT_EQ(file.size(), 64800u);
    const std::vector<Colour6> palette = palette6(Bytes(file.begin() + 32, file.begin() + 800), 2);
    const Bytes picture(file.begin() + 800, file.end());
    int sum = 0, count = 0;
    for (int y = 133; y < 160; ++y)
        for (int x : {0, 10, 20, 30, 40, 280, 290, 300, 310})
            for (int k = 0; k < 9; ++k, ++count)
                sum += std::abs(brightness(palette[at(picture, x + k, y)]) -
                                brightness(palette[at(picture, x + k + 1, y)]));
    EXPECT_LE(double(sum) / count, 1.0);
}

} // namespace
