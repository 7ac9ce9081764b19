// The picture of the picture phase: a mountain lake, with a day and a dusk palette to fade between.
//
// The fade moves every colour in a straight line, so whatever should come and go with the light is
// drawn in "ghost" colours: the high sun of the day, the low sun setting in the valley, the stars and
// the sun's glitter path on the water. A ghost colour takes, in the palette where its object is not
// there, the mean colour of the pixels it covers, so the object disappears into the scene there and
// the fade shows the sun going down and the stars coming out.
#include "tools/make_data/pictures/landscape.h"

#include "tools/make_data/pictures/landscape_layout.h"
#include "tools/make_data/pictures/start_palette.h"

namespace {

// Ramps of the two palettes, as colour stops.
struct Look {
    Rgb sky[6];
    Rgb cloud_top, cloud_bottom;
    Rgb far_rock[2], far_snow[2];
    Rgb forest[2], rock[3], snow[2];
    Rgb water_tint;
    Rgb trees[2], bank[2];
};

constexpr Look DAY = {
    {{34, 78, 172}, {56, 110, 204}, {96, 152, 228}, {150, 192, 240}, {196, 220, 246}, {226, 236, 246}},
    {255, 255, 255},
    {150, 166, 196},
    {{100, 122, 168}, {150, 170, 206}},
    {{196, 210, 234}, {232, 240, 250}},
    {{22, 46, 30}, {64, 100, 56}},
    {{64, 68, 78}, {126, 126, 130}, {188, 182, 172}},
    {{168, 184, 214}, {255, 255, 255}},
    {18, 42, 60},
    {{8, 26, 16}, {70, 116, 60}},
    {{36, 58, 22}, {132, 156, 64}},
};

// The dusk keeps the lower half readable: the forest, the pines, the bank and the water each stay in a
// brightness band of their own, lit by the afterglow, instead of sinking into one black.
constexpr Look DUSK = {
    {{10, 10, 36}, {12, 12, 42}, {20, 16, 56}, {92, 44, 112}, {236, 104, 80}, {255, 200, 116}},
    {44, 30, 70},
    {255, 150, 110},
    {{60, 34, 82}, {100, 52, 104}},
    {{150, 80, 124}, {212, 122, 134}},
    {{30, 22, 50}, {92, 58, 92}},
    {{44, 28, 50}, {110, 60, 80}, {196, 110, 100}},
    {{120, 72, 124}, {255, 182, 160}},
    {34, 22, 58},
    {{10, 8, 22}, {78, 52, 86}},
    {{40, 26, 40}, {132, 84, 86}},
};

Rgb mix(Rgb a, Rgb b, int t256) {
    auto m = [t256](int p, int q) { return uint8_t((p * (256 - t256) + q * t256) / 256); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb scaled(Rgb a, int keep256, Rgb add) {
    auto m = [keep256](int p, int q) { return uint8_t(clamp_to(p * keep256 / 256 + q, 0, 255)); };
    return {m(a.r, add.r), m(a.g, add.g), m(a.b, add.b)};
}

// The drawn layout's colours.
void fill_palette_look(Palette8& p, const Look& look) {
    fill_gradient(p, SKY_FIRST, SKY_FIRST + SKY_COUNT - 1, look.sky, 6);
    const Rgb cloud[] = {look.cloud_top, look.cloud_bottom};
    fill_gradient(p, CLOUD_FIRST, CLOUD_FIRST + CLOUD_LEVELS - 1, cloud, 2);
    fill_gradient(p, FAR_FIRST, FAR_FIRST + 11, look.far_rock, 2);
    fill_gradient(p, FAR_FIRST + 12, FAR_FIRST + 15, look.far_snow, 2);
    fill_gradient(p, NEAR_FIRST, NEAR_FIRST + 9, look.forest, 2);
    fill_gradient(p, NEAR_FIRST + 10, NEAR_FIRST + 23, look.rock, 3);
    fill_gradient(p, SNOW_FIRST, SNOW_FIRST + 7, look.snow, 2);
    fill_gradient(p, TREE_FIRST, TREE_FIRST + TREE_COUNT - 1, look.trees, 2);
    fill_gradient(p, BANK_FIRST, BANK_FIRST + 9, look.bank, 2);
    // The water: what it mirrors, darkened and tinted.
    for (int j = 0; j < 32; ++j)
        p.entry[size_t(LAKE_SKY_FIRST + j)] =
            scaled(mix(p.entry[size_t(SKY_FIRST + 2 * j)], p.entry[size_t(SKY_FIRST + 2 * j + 1)], 128), 196,
                   look.water_tint);
    for (int j = 0; j < 8; ++j) {
        p.entry[size_t(LAKE_HILL_FIRST + j)] =
            scaled(mix(p.entry[size_t(FAR_FIRST + 2 * j)], p.entry[size_t(FAR_FIRST + 2 * j + 1)], 128), 170,
                   look.water_tint);
        // The forested banks cast a dark reflection, the forest's own green under half the tint, so
        // that they stand in the water as the far peak does; the rock and snow above them keep theirs.
        const Rgb half_tint = {uint8_t(look.water_tint.r / 2), uint8_t(look.water_tint.g / 2),
                               uint8_t(look.water_tint.b / 2)};
        p.entry[size_t(LAKE_HILL_FIRST + 8 + j)] =
            j < 3 ? scaled(p.entry[size_t(NEAR_FIRST + 4 * j + 1)], 128, half_tint)
                  : scaled(p.entry[size_t(NEAR_FIRST + 4 * j + 1)], 150, look.water_tint);
    }
}

// The mean colour, in one palette, of the base pixels under each use of a ghost index.
Rgb hidden_colour(const LandscapeScene& s, const Palette8& p, int ghost) {
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) {
        if (s.picture.pixels[size_t(i)] != ghost) continue;
        const Rgb c = p.entry[s.base.pixels[size_t(i)]];
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        ++n;
    }
    if (n == 0) return {0, 0, 0};
    return {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n)};
}

// Shown entry k of a ghost range of count entries stands at drawn level k (drawn - 1) / (count - 1).
int drawn_level(int k, int count, int drawn_count) {
    return count > 1 ? k * (drawn_count - 1) * 256 / (count - 1) : 0; // in 1/256 levels
}

void colour_ghosts(const LandscapeScene& s, Palette8& day, Palette8& dusk) {
    for (int i = 0; i < SHOWN_DAY_SUN_COUNT; ++i) {
        const int g = SHOWN_DAY_SUN_FIRST + i;
        const Rgb sky = hidden_colour(s, day, g);
        const int glow = 40 + drawn_level(i, SHOWN_DAY_SUN_COUNT, 8) * 30 / 256;
        day.entry[size_t(g)] = i == 0 ? Rgb{255, 255, 236} : mix({255, 246, 200}, sky, glow);
        dusk.entry[size_t(g)] = hidden_colour(s, dusk, g);
    }
    for (int i = 0; i < SHOWN_DUSK_SUN_COUNT; ++i) {
        const int g = SHOWN_DUSK_SUN_FIRST + i;
        day.entry[size_t(g)] = hidden_colour(s, day, g);
        dusk.entry[size_t(g)] =
            mix({255, 236, 150}, {255, 96, 44}, drawn_level(i, SHOWN_DUSK_SUN_COUNT, 16) / 16);
    }
    // Stars: by day the sky entry each stands on; by night brighter high up, every other one dimmer.
    for (int k = 0; k < SHOWN_STAR_COUNT; ++k) {
        const int g = SHOWN_STAR_FIRST + k;
        day.entry[size_t(g)] = day.entry[size_t(SHOWN_SKY_FIRST + k)];
        const Rgb bright = (k & 1) ? Rgb{250, 250, 255} : Rgb{206, 210, 240};
        dusk.entry[size_t(g)] = mix(bright, dusk.entry[size_t(SHOWN_SKY_FIRST + k)], k * 24);
    }
    for (int i = 0; i < SHOWN_GLITTER_COUNT; ++i) {
        const int g = SHOWN_GLITTER_FIRST + i;
        day.entry[size_t(g)] = hidden_colour(s, day, g);
        dusk.entry[size_t(g)] =
            mix({255, 220, 140}, {230, 100, 60}, drawn_level(i, SHOWN_GLITTER_COUNT, 8) * 28 / 256);
    }
}

} // namespace

void draw_landscape(Canvas& canvas, Palette8& day, Palette8& dusk) {
    LandscapeScene drawn;
    draw_landscape_scene(drawn);
    Palette8 drawn_day{};
    Palette8 drawn_dusk{};
    fill_palette_look(drawn_day, DAY);
    fill_palette_look(drawn_dusk, DUSK);

    LandscapeScene s;
    fit_scene(drawn, s);
    place_stars(s);
    day = {};
    dusk = {};
    fit_palette(drawn_day, day);
    fit_palette(drawn_dusk, dusk);
    // The text band keeps the start palette's colour, which the programs show for one frame after the
    // picture's last fade while the band is still on the screen.
    Palette8 textures{};
    fill_texture_ramp(textures);
    for (Palette8* p : {&day, &dusk}) {
        p->entry[OVERLAY_TEXT_INK] = {252, 252, 252};
        p->entry[OVERLAY_TEXT_BACKGROUND] = textures.entry[OVERLAY_TEXT_BACKGROUND];
    }
    colour_ghosts(s, day, dusk);
    canvas = s.picture;
}
