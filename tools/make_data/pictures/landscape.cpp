// The picture of the picture phase: a mountain lake, with a day and a dusk palette to fade between.
//
// The fade moves every colour in a straight line, so whatever should come and go with the light is
// drawn in "ghost" colours: the high sun of the day, the low sun setting in the valley, the stars and
// the sun's glitter path on the water. A ghost colour takes, in the palette where its object is not
// there, the mean colour of the pixels it covers, so the object disappears into the scene there and
// the fade shows the sun going down and the stars coming out.
#include "tools/make_data/pictures/landscape.h"

#include <array>

namespace {

// Palette layout. Each range rises from dark to bright.
constexpr int CLOUD_FIRST = 1; // 1..14, by height within the cloud (top first)
constexpr int SKY_FIRST = 16;  // 16..79, top of the sky to the horizon
constexpr int SKY_COUNT = 64;
constexpr int DAY_SUN_FIRST = 80;    // 80..87, core to the outer glow
constexpr int DUSK_SUN_FIRST = 88;   // 88..103, by row band
constexpr int STAR_FIRST = 104;      // 104..111, by row band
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

struct Scene {
    Canvas base;    // the picture without ghosts
    Canvas picture; // with them
    std::array<int, SCREEN_WIDTH> far_top{};
    std::array<int, SCREEN_WIDTH> near_top{};
};

int clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// Mountain ridges: broad value noise plus sharper ridged octaves.
int ridge_noise(int x, int period, uint32_t seed) {
    const int n = value_noise(x + 1024, 0, period, seed);
    return 255 - 2 * (n > 127 ? n - 128 : 127 - n);
}

void shape_ridges(Scene& s) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        // The far range dips where the low sun sets.
        const int dip = x > DUSK_SUN_X - 40 && x < DUSK_SUN_X + 40
                            ? (1600 - (x - DUSK_SUN_X) * (x - DUSK_SUN_X)) / 90
                            : 0;
        const int far = ridge_noise(x, 64, 11u) * 28 / 255 + ridge_noise(x, 16, 12u) * 7 / 255;
        s.far_top[size_t(x)] = 104 - far + dip - value_noise(x + 512, 0, 128, 13u) * 10 / 255;
        // The near ranges stand high at both sides and open a valley around the low sun.
        const int d = x < DUSK_SUN_X ? DUSK_SUN_X - x : x - DUSK_SUN_X;
        const int envelope = d * 2 / 3;
        const int detail = ridge_noise(x, 48, 21u) * 24 / 255 + ridge_noise(x, 12, 22u) * 6 / 255;
        s.near_top[size_t(x)] = clamp(150 - envelope - detail, 24, 140);
    }
}

// The slope of a ridge line over a span of 2 * reach columns, in rows per 16 columns.
int ridge_slope(const std::array<int, SCREEN_WIDTH>& top, int x, int reach) {
    return (top[size_t(clamp(x + reach, 0, 319))] - top[size_t(clamp(x - reach, 0, 319))]) * 8 / reach;
}

void draw_sky(Scene& s) {
    for (int y = 0; y < HORIZON; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixel(s.base, x, y) =
                dithered_index(SKY_FIRST, SKY_FIRST + SKY_COUNT - 1, y * 16 * 63 / (HORIZON - 1), x, y);
}

// Clouds of overlapping puffs on a flat base; the index says how far down the cloud a pixel is, so that
// each palette can light them from above (day) or from below (dusk).
void draw_clouds(Scene& s) {
    struct CloudBank {
        int x, base, width, height;
        uint32_t seed;
    };
    constexpr CloudBank banks[] = {
        {160, 34, 110, 11, 31u}, {272, 56, 70, 8, 32u}, {36, 70, 50, 6, 33u}, {232, 16, 44, 6, 34u}};
    for (const CloudBank& c : banks) {
        Prng prng{c.seed};
        for (int puff = 0; puff < c.width / 3; ++puff) {
            const int px = c.x - c.width / 2 + c.width * puff * 3 / c.width + random_below(prng, 7) - 3;
            const int edge = c.width / 2 - (px > c.x ? px - c.x : c.x - px);
            const int r = 2 + random_below(prng, 4) + c.height * 2 * edge / c.width;
            for (int y = c.base - 2 * r; y <= c.base; ++y) {
                for (int x = px - r; x <= px + r; ++x) {
                    const int dx = x - px;
                    const int dy = y - (c.base - r);
                    const int rough = value_noise(x * 4 + 40, y * 4 + 40, 8, c.seed) / 64;
                    if (!on_screen(x, y) || dx * dx + dy * dy > (r + rough - 1) * (r + rough - 1)) continue;
                    const int down = 13 - (c.base - y) * 13 / (c.height * 2 + 1);
                    pixel(s.base, x, y) = uint8_t(CLOUD_FIRST + clamp(down, 0, 13));
                }
            }
        }
    }
}

void draw_far_range(Scene& s) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int top = s.far_top[size_t(x)];
        for (int y = top; y < HORIZON; ++y) {
            const int below = y - top;
            const int face = -ridge_slope(s.far_top, x, 2 + below / 2);
            const int grain = (fractal_noise(x * 2 + 64, y + 64, 8, 2, 41u) - 128) / 32;
            const bool snow = top < 94 && below < (94 - top) / 2 + grain;
            const int lit = clamp(7 + face / 5 + grain - below / 6, 0, 11);
            const int level = snow ? 12 + clamp(2 + face / 6, 0, 3) : lit;
            pixel(s.base, x, y) = uint8_t(FAR_FIRST + level);
        }
    }
}

// Each pixel is lit by the slope of the ridge above it, measured over a span that widens with depth,
// so the faces follow the crest near the top and the mountain's broad shape further down.
void draw_near_range(Scene& s) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int top = s.near_top[size_t(x)];
        for (int y = top; y < HORIZON; ++y) {
            const int below = y - top;
            const int face = -ridge_slope(s.near_top, x, 2 + below / 2);
            const int grain = (fractal_noise(x * 2 + 900, y + 900, 16, 3, 51u) - 128) / 12;
            // The forest's edge: a row of pine tops, each six columns wide.
            const int pine = x % 6 < 3 ? x % 6 : 6 - x % 6;
            const int tree_line = 98 + grain + (value_noise(x + 700, 0, 32, 52u) - 128) / 10 - pine * 2;
            const int snow_depth = (80 - top) * 3 / 4 + grain;
            uint8_t index;
            if (top < 80 && below < snow_depth) {
                index = uint8_t(SNOW_FIRST + clamp(4 + face / 5 + grain / 4, 0, 7));
            } else if (y > tree_line) {
                index = uint8_t(NEAR_FIRST +
                                clamp(4 + face / 8 + (x % 6 < 3 ? 2 : 0) - (y - tree_line) / 8, 0, 9));
            } else {
                index = uint8_t(NEAR_FIRST + 10 + clamp(7 + face / 4 + grain / 2 - below / 14, 0, 13));
            }
            pixel(s.base, x, y) = index;
        }
    }
}

// What the water shows of an index above the water line.
uint8_t seen_in_water(uint8_t index, int source_row) {
    if (index >= FAR_FIRST && index < FAR_FIRST + 16)
        return uint8_t(LAKE_HILL_FIRST + (index - FAR_FIRST) / 2);
    if (index >= NEAR_FIRST && index < SNOW_FIRST + 8)
        return uint8_t(LAKE_HILL_FIRST + 8 + (index - NEAR_FIRST) / 4);
    // Sky and clouds: the sky of that row, at half the sky's resolution.
    return uint8_t(LAKE_SKY_FIRST + clamp(source_row * 63 / (HORIZON - 1), 0, 63) / 2);
}

void draw_lake(Scene& s) {
    for (int y = HORIZON; y < SCREEN_HEIGHT; ++y) {
        const int depth = y - HORIZON; // rows below the water line
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Ripples grow towards the viewer.
            const int wobble = sine1024(y * 90 + x * 3) * (1 + depth / 12) / 16384;
            const int source_row = clamp(HORIZON - 1 - depth + wobble / 2, 0, HORIZON - 1);
            const int source_x = clamp(x + wobble, 0, SCREEN_WIDTH - 1);
            uint8_t index = seen_in_water(pixel(s.base, source_x, source_row), source_row);
            // Fine dark ripple lines break the mirror.
            if (index >= LAKE_SKY_FIRST && index < LAKE_SKY_FIRST + 32 &&
                (sine1024(x * 11 + y * 300) > 14000))
                index = uint8_t(index > LAKE_SKY_FIRST + 2 ? index - 2 : LAKE_SKY_FIRST);
            pixel(s.base, x, y) = index;
        }
    }
}

// Pines along both shores and a grassy bank across the bottom, where the text runs.
void draw_pine(Canvas& c, int x0, int foot, int height) {
    for (int y = foot - height; y <= foot; ++y) {
        const int from_top = y - (foot - height);
        // Tiers of branches: the half width grows within a tier and shrinks at the next.
        const int tier = height / 5 + 1;
        const int half = 1 + from_top * 2 / 7 - ((from_top % tier) < tier / 3 ? 1 : 0);
        for (int x = x0 - half; x <= x0 + half; ++x) {
            const int lit = (x0 - x) * 8 / (half + 1); // lit from the left
            put_clipped(c, x, y, uint8_t(TREE_FIRST + clamp(10 + lit - from_top / 9, 0, TREE_COUNT - 1)));
        }
    }
}

void draw_shores(Scene& s) {
    Prng prng{0x7A11E5u};
    // Left shore: a wooded point reaching into the water.
    for (int x = 0; x < 120; ++x) {
        const int shore_top = 150 + x * x / 300 + random_below(prng, 2);
        for (int y = shore_top; y < SCREEN_HEIGHT; ++y)
            pixel(s.base, x, y) = uint8_t(TREE_FIRST + 1 + (x & 1));
    }
    for (int i = 0; i < 34; ++i) {
        const int x = 4 + i * 3 + random_below(prng, 4);
        const int foot = 152 + x * x / 300 + random_below(prng, 6);
        draw_pine(s.base, x, foot, 26 + random_below(prng, 30) - x / 6);
    }
    // Right shore: a few taller pines.
    for (int x = 250; x < SCREEN_WIDTH; ++x) {
        const int d = SCREEN_WIDTH - x;
        const int shore_top = 160 + d * d / 90;
        for (int y = shore_top; y < SCREEN_HEIGHT; ++y)
            pixel(s.base, x, y) = uint8_t(TREE_FIRST + 1 + (x & 1));
    }
    for (int i = 0; i < 14; ++i) {
        const int x = 268 + i * 4 + random_below(prng, 4);
        const int d = SCREEN_WIDTH - x;
        draw_pine(s.base, x, 164 + d * d / 90 + random_below(prng, 4), 36 + random_below(prng, 24));
    }
    // The bank: grass, lighter at its edge.
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int top = 184 + sine1024(x * 5) * 3 / 16384 + sine1024(x * 17 + 100) * 2 / 16384;
        for (int y = top; y < SCREEN_HEIGHT; ++y) {
            const int blade = (next_random(prng) & 3) == 0 ? 2 : 0;
            pixel(s.base, x, y) = uint8_t(BANK_FIRST + clamp(7 - (y - top) / 2 + blade, 0, 9));
        }
        // Reeds.
        if (random_below(prng, 5) == 0) {
            const int h = 3 + random_below(prng, 8);
            for (int y = top - h; y < top; ++y) put_clipped(s.base, x, y, uint8_t(BANK_FIRST + 3));
        }
    }
}

bool is_sky(uint8_t index) {
    return index >= SKY_FIRST && index < SKY_FIRST + SKY_COUNT;
}

void draw_ghosts(Scene& s) {
    s.picture = s.base;
    // The day sun with its glow, behind the clouds.
    for (int y = DAY_SUN_Y - DAY_GLOW_RADIUS; y <= DAY_SUN_Y + DAY_GLOW_RADIUS; ++y) {
        for (int x = DAY_SUN_X - DAY_GLOW_RADIUS; x <= DAY_SUN_X + DAY_GLOW_RADIUS; ++x) {
            if (!on_screen(x, y) || !is_sky(pixel(s.base, x, y))) continue;
            const int d16 = int(isqrt(
                uint32_t(((x - DAY_SUN_X) * (x - DAY_SUN_X) + (y - DAY_SUN_Y) * (y - DAY_SUN_Y)) * 256)));
            if (d16 >= DAY_GLOW_RADIUS * 16) continue;
            int level = 0;
            if (d16 > DAY_SUN_RADIUS * 16)
                level = 1 + (d16 - DAY_SUN_RADIUS * 16 + bayer4(x, y) * 6) * 7 /
                                ((DAY_GLOW_RADIUS - DAY_SUN_RADIUS) * 16);
            if (level < 8) pixel(s.picture, x, y) = uint8_t(DAY_SUN_FIRST + level);
        }
    }
    // The dusk sun, setting behind the far range in the valley.
    for (int y = DUSK_SUN_Y - DUSK_SUN_RADIUS; y <= DUSK_SUN_Y + DUSK_SUN_RADIUS; ++y) {
        for (int x = DUSK_SUN_X - DUSK_SUN_RADIUS; x <= DUSK_SUN_X + DUSK_SUN_RADIUS; ++x) {
            const int dx = x - DUSK_SUN_X;
            const int dy = y - DUSK_SUN_Y;
            if (dx * dx + dy * dy > DUSK_SUN_RADIUS * DUSK_SUN_RADIUS || !is_sky(pixel(s.base, x, y)))
                continue;
            pixel(s.picture, x, y) =
                uint8_t(DUSK_SUN_FIRST + (dy + DUSK_SUN_RADIUS) * 16 / (2 * DUSK_SUN_RADIUS + 1));
        }
    }
    // Stars in the upper sky, between the clouds.
    Prng prng{0x57A125u};
    for (int i = 0; i < 90; ++i) {
        const int x = random_below(prng, SCREEN_WIDTH);
        const int y = random_below(prng, STAR_ROWS);
        const int bright = random_below(prng, 3) == 0 ? 1 : 0;
        if (is_sky(pixel(s.base, x, y)))
            pixel(s.picture, x, y) = uint8_t(STAR_FIRST + (y * 4 / STAR_ROWS) * 2 + bright);
    }
    // The glitter path under the low sun: short dashes, wider towards the viewer.
    for (int y = HORIZON + 14; y < 184; ++y) {
        const int depth = y - HORIZON;
        const int half = 2 + depth / 2;
        for (int x = DUSK_SUN_X - half; x <= DUSK_SUN_X + half; ++x) {
            const uint8_t under = pixel(s.base, x, y);
            if (under < LAKE_SKY_FIRST || under >= LAKE_SKY_FIRST + 32) continue;
            const int edge = (x - DUSK_SUN_X) * (x - DUSK_SUN_X) * 64 / (half * half);
            const int sparkle = value_noise(x * 8 + 2000, y * 64 + 2000, 32, 61u);
            if (sparkle - edge > 120)
                pixel(s.picture, x, y) = uint8_t(GLITTER_FIRST + clamp((depth - 2) * 8 / 54, 0, 7));
        }
    }
}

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

constexpr Look DUSK = {
    {{10, 10, 36}, {12, 12, 42}, {20, 16, 56}, {92, 44, 112}, {236, 104, 80}, {255, 200, 116}},
    {44, 30, 70},
    {255, 150, 110},
    {{60, 34, 82}, {100, 52, 104}},
    {{150, 80, 124}, {212, 122, 134}},
    {{14, 10, 24}, {44, 28, 48}},
    {{44, 28, 50}, {110, 60, 80}, {196, 110, 100}},
    {{120, 72, 124}, {255, 182, 160}},
    {8, 6, 22},
    {{4, 4, 10}, {36, 26, 46}},
    {{12, 10, 18}, {54, 38, 50}},
};

Rgb mix(Rgb a, Rgb b, int t256) {
    auto m = [t256](int p, int q) { return uint8_t((p * (256 - t256) + q * t256) / 256); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb scaled(Rgb a, int keep256, Rgb add) {
    auto m = [keep256](int p, int q) { return uint8_t(clamp(p * keep256 / 256 + q, 0, 255)); };
    return {m(a.r, add.r), m(a.g, add.g), m(a.b, add.b)};
}

void fill_palette_look(Palette8& p, const Look& look) {
    p.entry[0] = {0, 0, 0};
    p.entry[255] = {255, 255, 255};
    p.entry[OVERLAY_TEXT_INK] = {252, 252, 252};
    p.entry[OVERLAY_TEXT_BACKGROUND] = {8, 12, 44};
    fill_gradient(p, SKY_FIRST, SKY_FIRST + SKY_COUNT - 1, look.sky, 6);
    const Rgb cloud[] = {look.cloud_top, look.cloud_bottom};
    fill_gradient(p, CLOUD_FIRST, CLOUD_FIRST + 13, cloud, 2);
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
        p.entry[size_t(LAKE_HILL_FIRST + 8 + j)] =
            scaled(p.entry[size_t(NEAR_FIRST + 4 * j + 1)], 150, look.water_tint);
    }
}

// The mean colour, in one palette, of the base pixels under each use of a ghost index.
Rgb hidden_colour(const Scene& s, const Palette8& p, int ghost) {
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

void colour_ghosts(const Scene& s, Palette8& day, Palette8& dusk) {
    for (int i = 0; i < 8; ++i) {
        const int g = DAY_SUN_FIRST + i;
        const Rgb sky = hidden_colour(s, day, g);
        day.entry[size_t(g)] = i == 0 ? Rgb{255, 255, 236} : mix({255, 246, 200}, sky, 40 + i * 30);
        dusk.entry[size_t(g)] = hidden_colour(s, dusk, g);
    }
    for (int i = 0; i < 16; ++i) {
        const int g = DUSK_SUN_FIRST + i;
        day.entry[size_t(g)] = hidden_colour(s, day, g);
        dusk.entry[size_t(g)] = mix({255, 236, 150}, {255, 96, 44}, i * 16);
    }
    for (int i = 0; i < 8; ++i) {
        const int g = STAR_FIRST + i;
        day.entry[size_t(g)] = hidden_colour(s, day, g);
        dusk.entry[size_t(g)] = (i & 1) ? Rgb{250, 250, 255} : Rgb{150, 150, 190};
    }
    for (int i = 0; i < 8; ++i) {
        const int g = GLITTER_FIRST + i;
        day.entry[size_t(g)] = hidden_colour(s, day, g);
        dusk.entry[size_t(g)] = mix({255, 220, 140}, {230, 100, 60}, i * 28);
    }
}

} // namespace

void draw_landscape(Canvas& canvas, Palette8& day, Palette8& dusk) {
    Scene s;
    shape_ridges(s);
    draw_sky(s);
    draw_clouds(s);
    draw_far_range(s);
    draw_near_range(s);
    draw_lake(s);
    draw_shores(s);
    draw_ghosts(s);
    day = {};
    dusk = {};
    fill_palette_look(day, DAY);
    fill_palette_look(dusk, DUSK);
    colour_ghosts(s, day, dusk);
    canvas = s.picture;
}
