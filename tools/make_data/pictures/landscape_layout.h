// The lake picture's palette layout and scene, shared by its drawing and its two palettes.
#pragma once

#include <array>

#include "tools/make_data/pictures/canvas.h"
#include "tools/make_data/pictures/landscape.h"

// The picture is drawn in a fine layout of ramps (below) and then shown in a compact one (further below).
// Drawing layout: each range rises from dark to bright.
constexpr int CLOUD_FIRST = 1; // 1..7, by shade (lit first); 8..14 unused
constexpr int CLOUD_LEVELS = 7;
constexpr int SKY_FIRST = 16; // 16..79, top of the sky to the horizon
constexpr int SKY_COUNT = 64;
constexpr int DAY_SUN_FIRST = 80;    // 80..87, core to the outer glow
constexpr int DUSK_SUN_FIRST = 88;   // 88..103, by row band
                                     // 104..111 unused: the stars are placed in the shown layout
constexpr int FAR_FIRST = 113;       // 113..128: 0..11 hazy rock, 12..15 hazy snow
constexpr int NEAR_FIRST = 129;      // 129..152: 0..9 forest, 10..23 rock
constexpr int SNOW_FIRST = 153;      // 153..160
constexpr int LAKE_SKY_FIRST = 161;  // 161..192: sky seen in the water
constexpr int LAKE_HILL_FIRST = 193; // 193..208: mountains seen in the water
constexpr int GLITTER_FIRST = 209;   // 209..216: the low sun's path on the water, by row band
constexpr int TREE_FIRST = 217;      // 217..244
constexpr int TREE_COUNT = 28;
constexpr int BANK_FIRST = 245; // 245..254

constexpr int HORIZON = 128; // the water line
constexpr int DAY_SUN_X = 66, DAY_SUN_Y = 26, DAY_SUN_RADIUS = 8, DAY_GLOW_RADIUS = 20;
constexpr int DUSK_SUN_X = 176, DUSK_SUN_Y = 99, DUSK_SUN_RADIUS = 14;
constexpr int STAR_ROWS = 64;

// Shown layout: 0 black; 15 and 112 the text colours of landscape.h, the same in both palettes; the
// picture itself only in 171..254. The programs change the palette twice while the picture is on the
// screen: an upload brings entries 0..127 one retrace before 128..255, so the picture stays dark for
// that frame instead of showing half of it; and the start palette returns for one frame before the
// next scene is drawn, so its entries 171..254 are the day palette's and the picture stays as it was.
constexpr int SHOWN_FIRST = 171;
constexpr int SHOWN_LAST = 254;
constexpr int SHOWN_SKY_FIRST = SHOWN_FIRST, SHOWN_SKY_COUNT = 14;
// Star k stands on sky entry k; the stars stay in the upper half of the sky, on its first 8 entries.
constexpr int SHOWN_STAR_FIRST = SHOWN_SKY_FIRST + SHOWN_SKY_COUNT, SHOWN_STAR_COUNT = 8;
constexpr int SHOWN_CLOUD_FIRST = SHOWN_STAR_FIRST + SHOWN_STAR_COUNT, SHOWN_CLOUD_COUNT = CLOUD_LEVELS;
constexpr int SHOWN_DAY_SUN_FIRST = SHOWN_CLOUD_FIRST + SHOWN_CLOUD_COUNT, SHOWN_DAY_SUN_COUNT = 3;
constexpr int SHOWN_DUSK_SUN_FIRST = SHOWN_DAY_SUN_FIRST + SHOWN_DAY_SUN_COUNT, SHOWN_DUSK_SUN_COUNT = 5;
constexpr int SHOWN_FAR_FIRST = SHOWN_DUSK_SUN_FIRST + SHOWN_DUSK_SUN_COUNT; // 4 rock, 2 snow
constexpr int SHOWN_NEAR_FIRST = SHOWN_FAR_FIRST + 6;                        // 4 forest, 6 rock
constexpr int SHOWN_SNOW_FIRST = SHOWN_NEAR_FIRST + 10, SHOWN_SNOW_COUNT = 3;
constexpr int SHOWN_LAKE_SKY_FIRST = SHOWN_SNOW_FIRST + SHOWN_SNOW_COUNT, SHOWN_LAKE_SKY_COUNT = 12;
constexpr int SHOWN_LAKE_HILL_FIRST = SHOWN_LAKE_SKY_FIRST + SHOWN_LAKE_SKY_COUNT; // 2 far, 2 near
constexpr int SHOWN_GLITTER_FIRST = SHOWN_LAKE_HILL_FIRST + 4, SHOWN_GLITTER_COUNT = 2;
constexpr int SHOWN_TREE_FIRST = SHOWN_GLITTER_FIRST + SHOWN_GLITTER_COUNT, SHOWN_TREE_COUNT = 7;
constexpr int SHOWN_BANK_FIRST = SHOWN_TREE_FIRST + SHOWN_TREE_COUNT, SHOWN_BANK_COUNT = 3;
static_assert(SHOWN_BANK_FIRST + SHOWN_BANK_COUNT - 1 == SHOWN_LAST);

// A drawn range and the shown range it is squeezed into.
struct RampFit {
    int drawn_first, drawn_count, shown_first, shown_count;
};

constexpr RampFit RAMP_FITS[] = {
    {SKY_FIRST, SKY_COUNT, SHOWN_SKY_FIRST, SHOWN_SKY_COUNT},
    {CLOUD_FIRST, CLOUD_LEVELS, SHOWN_CLOUD_FIRST, SHOWN_CLOUD_COUNT},
    {DAY_SUN_FIRST, 8, SHOWN_DAY_SUN_FIRST, SHOWN_DAY_SUN_COUNT},
    {DUSK_SUN_FIRST, 16, SHOWN_DUSK_SUN_FIRST, SHOWN_DUSK_SUN_COUNT},
    {FAR_FIRST, 12, SHOWN_FAR_FIRST, 4},            // hazy rock
    {FAR_FIRST + 12, 4, SHOWN_FAR_FIRST + 4, 2},    // hazy snow
    {NEAR_FIRST, 10, SHOWN_NEAR_FIRST, 4},          // forest
    {NEAR_FIRST + 10, 14, SHOWN_NEAR_FIRST + 4, 6}, // rock
    {SNOW_FIRST, 8, SHOWN_SNOW_FIRST, SHOWN_SNOW_COUNT},
    {LAKE_SKY_FIRST, 32, SHOWN_LAKE_SKY_FIRST, SHOWN_LAKE_SKY_COUNT},
    {LAKE_HILL_FIRST, 8, SHOWN_LAKE_HILL_FIRST, 2},
    {LAKE_HILL_FIRST + 8, 8, SHOWN_LAKE_HILL_FIRST + 2, 2},
    {GLITTER_FIRST, 8, SHOWN_GLITTER_FIRST, SHOWN_GLITTER_COUNT},
    {TREE_FIRST, TREE_COUNT, SHOWN_TREE_FIRST, SHOWN_TREE_COUNT},
    {BANK_FIRST, 10, SHOWN_BANK_FIRST, SHOWN_BANK_COUNT},
};

// The picture as drawn, before and after the ghosts, and the ridge lines it was drawn from.
struct LandscapeScene {
    Canvas base;    // the picture without ghosts
    Canvas picture; // with them
    std::array<int, SCREEN_WIDTH> far_top{};
    std::array<int, SCREEN_WIDTH> near_top{};
};

// Draws the scene in the drawing layout: the base picture, then the ghosts (but the stars) over a copy.
void draw_landscape_scene(LandscapeScene& scene);
// The drawn scene in the shown layout: each drawn level is placed between the two nearest shown entries
// of its range with the pixel's ordered dither, the same at a pixel in the base and in the picture.
void fit_scene(const LandscapeScene& drawn, LandscapeScene& shown);
// A drawn palette in the shown layout: each shown entry the drawn colour at its place in the range.
void fit_palette(const Palette8& drawn, Palette8& shown);
// Stars over the whole night sky of the shown picture, every band of rows alike.
void place_stars(LandscapeScene& shown);
