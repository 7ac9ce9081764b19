// Faults a viewer sees in the pictures: raster bars with seams or steps, a highlight that is a flat
// blob, stars that show by day, a dusk too dark to read, and a sea that flickers near the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/data_pictures/picture_reading.h"
#include "tools/make_data/pictures/landscape_layout.h"
#include "tools/make_data/pictures/pixel_font.h"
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
    int first = 0;
    for (int bar = 0; bar < TITLE_BAR_COUNT; ++bar) {
        const int last = first + TITLE_BAR_HEIGHTS[bar] - 1;
        const auto bar_begin = profile.begin() + first;
        const int peak = int(std::max_element(bar_begin, profile.begin() + last + 1) - profile.begin());
        for (int k = first + 1; k <= peak; ++k) EXPECT_GT(profile[size_t(k)], profile[size_t(k - 1)]) << k;
        for (int k = peak + 1; k <= last; ++k) EXPECT_LT(profile[size_t(k)], profile[size_t(k - 1)]) << k;
        // Where two bars meet, both rims are dark: no bright seam at the join.
        EXPECT_LE(profile[size_t(first)], profile[size_t(peak)] / 4) << "bar " << bar;
        EXPECT_LE(profile[size_t(last)], profile[size_t(peak)] / 4) << "bar " << bar;
        first = last + 1;
    }
    EXPECT_EQ(first, int(profile.size()));
}

// A smoothly slanted stem leans by the same fraction of a pixel on every row, where a sheared one
// stands still for a few rows and then steps a whole pixel aside.
TEST(SlantedLetters, AStemLeansAsOneDiagonal) {
    const BlockStyle style = {3, 3, 1, 5, 8, 0, LetterGrid::block, true};
    Coverage mask;
    draw_block_text(style, "I", 100, 50, mask);
    double previous = 0;
    for (int y = 50 + 6; y < 50 + 15; ++y) { // the stem, clear of the serifs and their corners
        double sum = 0, weighted = 0;
        for (int x = 90; x < 120; ++x) sum += cover(mask, x, y), weighted += double(x) * cover(mask, x, y);
        ASSERT_GT(sum, 0) << "row " << y;
        const double centre = weighted / sum;
        if (y > 56) {
            EXPECT_GT(previous - centre, 0.1) << "row " << y << " stands still";
            EXPECT_LT(previous - centre, 0.55) << "row " << y << " steps aside";
        }
        previous = centre;
    }
}

// The planet on grrets4.raw is lit as a painter lights it: no glossy near-white spot anywhere on its
// disc, and from its sunward limb the light falls off towards the night side in small steps.
TEST(PlanetLight, HasNoHotspotAndFallsOffSmoothly) {
    const Bytes picture = read_data_file("grrets4.raw");
    ASSERT_EQ(picture.size(), 64000u);
    constexpr int CX = 282, CY = 156, RADIUS = 60; // where the page draws it
    const int core_from = SHOW_FIRE.first + SHOW_FIRE.count - 8,
              fire_last = SHOW_FIRE.first + SHOW_FIRE.count - 1;
    int disc = 0, near_white = 0;
    for (int y = CY - RADIUS + 2; y < 200; ++y)
        for (int x = CX - RADIUS + 2; x < 320; ++x) {
            if (std::hypot(x - CX, y - CY) > RADIUS - 2) continue;
            const int p = at(picture, x, y);
            if (p < SHOW_FIRE.first || p > fire_last) continue; // a letter's glow over the disc
            ++disc;
            near_white += p >= core_from ? 1 : 0;
        }
    ASSERT_GT(disc, 4000) << "no planet";
    EXPECT_EQ(near_white, 0) << "a glossy spot";
    // Along the line from the upper-left limb through the centre: no step of more than 8 entries
    // (two neighbours on the line are about a pixel apart, so dither adds at most one or two).
    int previous = -1;
    for (int k = 4; k < RADIUS; ++k) {
        const int x = CX - RADIUS * 3 / 4 + k * 3 / 4, y = CY - RADIUS * 2 / 3 + k * 2 / 3;
        const int p = at(picture, x, y);
        if (p < SHOW_FIRE.first || p > fire_last) {
            previous = -1; // a letter's glow crosses the line
            continue;
        }
        if (previous >= 0) {
            EXPECT_LE(std::abs(p - previous), 8) << "hard edge at " << x << "," << y;
        }
        previous = p;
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
