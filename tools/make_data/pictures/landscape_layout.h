// The lake picture's palette layout and scene, shared by its drawing and its two palettes.
#pragma once

#include <array>

#include "tools/make_data/pictures/canvas.h"
#include "tools/make_data/pictures/landscape.h"

// Palette layout: 0 black, 255 white, 15 and 112 the text colours of landscape.h, the same in both
// palettes; each range below rises from dark to bright.
constexpr int CLOUD_FIRST = 1; // 1..14, by height within the cloud (top first)
constexpr int SKY_FIRST = 16;  // 16..79, top of the sky to the horizon
constexpr int SKY_COUNT = 64;
constexpr int DAY_SUN_FIRST = 80;    // 80..87, core to the outer glow
constexpr int DUSK_SUN_FIRST = 88;   // 88..103, by row band
constexpr int STAR_FIRST = 104;      // 104..111, by the sky entry under the star
constexpr int STAR_SKY_FIRST = 16;   // star k stands on sky entry 16 + 4 k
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

// The picture as drawn, before and after the ghosts, and the ridge lines it was drawn from.
struct LandscapeScene {
    Canvas base;    // the picture without ghosts
    Canvas picture; // with them
    std::array<int, SCREEN_WIDTH> far_top{};
    std::array<int, SCREEN_WIDTH> near_top{};
};

// Draws the scene: the base picture, then the ghosts over a copy of it.
void draw_landscape_scene(LandscapeScene& scene);
