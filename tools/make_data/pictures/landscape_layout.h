// The lake picture's palette layout and scene, shared by its drawing and its two palettes.
#pragma once

#include <array>

#include "tools/make_data/pictures/canvas.h"
#include "tools/make_data/pictures/landscape.h"

// The picture is drawn in a fine layout of ramps (below) and then shown in a compact one (further below).
// Drawing layout: each range rises from dark to bright.
constexpr int CLOUD_FIRST = 1; // 1..14, by height within the cloud (top first)
constexpr int SKY_FIRST = 16;  // 16..79, top of the sky to the horizon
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
constexpr int SHOWN_SKY_FIRST = 171; // 171..184
constexpr int SHOWN_SKY_COUNT = 14;
constexpr int SHOWN_STAR_FIRST = 185; // 185..198, star k on sky entry k
constexpr int SHOWN_CLOUD_FIRST = 199;
constexpr int SHOWN_DAY_SUN_FIRST = 205, SHOWN_DAY_SUN_COUNT = 3;
constexpr int SHOWN_DUSK_SUN_FIRST = 208, SHOWN_DUSK_SUN_COUNT = 5;
constexpr int SHOWN_LAKE_SKY_FIRST = 232, SHOWN_LAKE_SKY_COUNT = 8;
constexpr int SHOWN_GLITTER_FIRST = 244, SHOWN_GLITTER_COUNT = 2;
constexpr int SHOWN_TREE_FIRST = 246, SHOWN_TREE_COUNT = 6;

// A drawn range and the shown range it is squeezed into.
struct RampFit {
    int drawn_first, drawn_count, shown_first, shown_count;
};

constexpr RampFit RAMP_FITS[] = {
    {SKY_FIRST, SKY_COUNT, SHOWN_SKY_FIRST, SHOWN_SKY_COUNT},
    {CLOUD_FIRST, 14, SHOWN_CLOUD_FIRST, 6},
    {DAY_SUN_FIRST, 8, SHOWN_DAY_SUN_FIRST, SHOWN_DAY_SUN_COUNT},
    {DUSK_SUN_FIRST, 16, SHOWN_DUSK_SUN_FIRST, SHOWN_DUSK_SUN_COUNT},
    {FAR_FIRST, 12, 213, 4},       // hazy rock
    {FAR_FIRST + 12, 4, 217, 2},   // hazy snow
    {NEAR_FIRST, 10, 219, 4},      // forest
    {NEAR_FIRST + 10, 14, 223, 6}, // rock
    {SNOW_FIRST, 8, 229, 3},
    {LAKE_SKY_FIRST, 32, SHOWN_LAKE_SKY_FIRST, SHOWN_LAKE_SKY_COUNT},
    {LAKE_HILL_FIRST, 8, 240, 2},
    {LAKE_HILL_FIRST + 8, 8, 242, 2},
    {GLITTER_FIRST, 8, SHOWN_GLITTER_FIRST, SHOWN_GLITTER_COUNT},
    {TREE_FIRST, TREE_COUNT, SHOWN_TREE_FIRST, SHOWN_TREE_COUNT},
    {BANK_FIRST, 10, 252, 3},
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
