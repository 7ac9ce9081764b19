// A dusk sky over a ridge drawn from its outline, in integers only, so the bytes are the same on every
// machine.
#include "tools/make_data/pictures/scenery.h"

#include <cstdint>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

namespace {

// The ridge behind which the sun has gone down, drawn as an outline of (x, y) points, left to right.
constexpr int RIDGE[][2] = {{0, 152},   {18, 147},  {34, 140},  {47, 143},  {63, 133},  {80, 137},
                            {97, 128},  {112, 132}, {124, 126}, {139, 131}, {152, 135}, {171, 133},
                            {186, 125}, {203, 130}, {219, 138}, {236, 134}, {252, 142}, {268, 139},
                            {285, 146}, {303, 143}, {319, 149}};

// The ridge's height at x, in 1/16 of a row.
int ridge_at(int x) {
    int k = 0;
    while (RIDGE[k + 1][0] < x) ++k;
    const int x0 = RIDGE[k][0], y0 = RIDGE[k][1], x1 = RIDGE[k + 1][0], y1 = RIDGE[k + 1][1];
    return (y0 * 16 * (x1 - x) + y1 * 16 * (x - x0)) / (x1 - x0);
}

// Long clouds low in the sky, lit from below by the sun: centre, half length, half height.
constexpr int CLOUDS[][4] = {
    {70, 112, 52, 3}, {214, 104, 64, 2}, {150, 118, 38, 2}, {268, 120, 30, 2}, {40, 92, 30, 1}};

// Stars set by hand in the dark top of the sky, brighter ones first.
constexpr int STARS[][2] = {{28, 14}, {251, 22}, {112, 9}, {298, 41}, {187, 31}, {61, 38}, {142, 24},
                            {12, 55}, {228, 8},  {84, 21}, {309, 12}, {173, 6},  {40, 70}, {281, 64}};

// The sky's level at a row: dark at the top, rising towards the glow over the ridge.
int sky_level(int top, int x, int y) {
    const int dx = x - 150, dy = (y - 132) * 3;
    const int glow = std::max(0, 40000 - (dx * dx + dy * dy)) * 256 / 40000; // 0..256 near the sun
    const int height = clamp_to(y * 256 / 135, 0, 256);
    return top * (24 + height * height / 256 * 96 / 256 + glow * glow / 256 * 120 / 256) / 256;
}

int cloud_light(int x, int y) {
    int light = 0;
    for (const auto& c : CLOUDS) {
        const int dx = (x - c[0]) * 256 / c[2], dy = (y - c[1]) * 256 / (c[3] * 4);
        const int d = dx * dx / 256 + dy * dy / 256; // 256 at the cloud's edge
        if (d < 256) light = std::max(light, (256 - d) * (y >= c[1] ? 256 : 160) / 256);
    }
    return light;
}

// The dark foreground of the dusk: a near slope rising to both sides, where pines stand against the
// glow, leaving the middle low for the caption.
constexpr int NEAR_SLOPE[][2] = {{0, 158},   {26, 162},  {58, 172},  {100, 180}, {150, 184},
                                 {204, 181}, {246, 173}, {280, 160}, {302, 164}, {319, 156}};
// Pines on the near slope: foot x and height.
constexpr int PINES[][2] = {{12, 21},  {24, 15},  {39, 25},  {51, 11},
                            {268, 13}, {283, 22}, {297, 28}, {311, 17}};

constexpr int GLOW_X = 150; // where the sun went down

void paint_near_slope(Canvas& canvas, Ramp sky) {
    const int top = ramp_top_level(sky);
    const Outline slope = {NEAR_SLOPE, int(std::size(NEAR_SLOPE)), true};
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int first = (outline_at(slope, x) + 8) / 16;
        // Its crest catches a last thin line of the glow, more towards the sun.
        const int rim = top / 16 + top / 8 * (256 - std::min(256, std::abs(x - GLOW_X) * 256 / 220)) / 256;
        for (int y = std::max(first, 0); y < SCREEN_HEIGHT; ++y)
            pixel(canvas, x, y) = ramp_pixel(sky, y == first ? rim : top / 18, x, y);
    }
}

// A pine as a pixel artist draws it: tiers of boughs widening downwards on a short trunk.
void paint_pine(Canvas& canvas, Ramp sky, const Outline& slope, int foot_x, int height) {
    const int foot_y = outline_at(slope, foot_x) / 16 + 1;
    const int top_y = foot_y - height, level = ramp_top_level(sky) / 22;
    for (int y = top_y; y <= foot_y; ++y) {
        const int from_top = y - top_y;
        const int tier = from_top % 6; // each tier starts narrow and spreads
        const int half = y > foot_y - 2 ? 0 : (from_top * 4 / height) + tier / 2;
        for (int x = foot_x - half; x <= foot_x + half; ++x)
            if (on_screen(x, y)) pixel(canvas, x, y) = ramp_pixel(sky, level, x, y);
    }
}

} // namespace

void dusk_over_ridge(Canvas& canvas, Ramp sky, Ramp stars) {
    const int top = ramp_top_level(sky);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int ridge = ridge_at(x);
        // The faces turned towards where the sun went down keep some of its light below the crest.
        const int facing =
            clamp_to((ridge_at(std::min(x + 2, SCREEN_WIDTH - 1)) - ridge_at(std::max(x - 2, 0))) *
                         (x < GLOW_X ? 1 : -1),
                     0, 40);
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const int air = sky_level(top, x, y) + top * cloud_light(x, y) / 256 / 5;
            // The ridge's edge gets the in-between level of the share of the pixel above it; its rim
            // catches the last light, the slopes below fall into the dark.
            const int below = clamp_to(y * 16 + 16 - ridge, 0, 16);
            const int depth = y * 16 - ridge;
            int land = depth < 24 ? top / 3 : top / 12 + clamp_to(top / 6 - depth / 8, 0, top / 6);
            land += top / 8 * facing / 40 * std::max(0, 160 - depth) / 160;
            pixel(canvas, x, y) = ramp_pixel(sky, (air * (16 - below) + land * below) / 16, x, y);
        }
    }
    paint_near_slope(canvas, sky);
    const Outline slope = {NEAR_SLOPE, int(std::size(NEAR_SLOPE)), true};
    for (const auto& pine : PINES) paint_pine(canvas, sky, slope, pine[0], pine[1]);
    const int bright = ramp_top_level(stars);
    for (size_t k = 0; k < std::size(STARS); ++k) {
        const int x = STARS[k][0], y = STARS[k][1];
        pixel(canvas, x, y) = ramp_pixel(stars, k < 4 ? bright : bright * 2 / 3, x, y);
        if (k < 4) {
            for (const auto& d : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                pixel(canvas, x + d[0], y + d[1]) = ramp_pixel(stars, bright / 3, x, y);
        }
    }
}
