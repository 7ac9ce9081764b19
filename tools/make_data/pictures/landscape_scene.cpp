// Drawing the lake picture: sky, clouds, two mountain ranges, the mirror of the water, the shores, and
// the ghosts that come and go with the fade (see landscape.cpp).
#include <utility>

#include "tools/make_data/pictures/landscape_layout.h"

namespace {

// Mountain ridges: broad value noise plus sharper ridged octaves.
int ridge_noise(int x, int period, uint32_t seed) {
    const int n = value_noise(x + 1024, 0, period, seed);
    return 255 - 2 * (n > 127 ? n - 128 : 127 - n);
}

void shape_ridges(LandscapeScene& s) {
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
        s.near_top[size_t(x)] = clamp_to(150 - envelope - detail, 24, 140);
    }
}

// The slope of a ridge line over a span of 2 * reach columns, in rows per 16 columns.
int ridge_slope(const std::array<int, SCREEN_WIDTH>& top, int x, int reach) {
    return (top[size_t(clamp_to(x + reach, 0, 319))] - top[size_t(clamp_to(x - reach, 0, 319))]) * 8 / reach;
}

void draw_sky(LandscapeScene& s) {
    for (int y = 0; y < HORIZON; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixel(s.base, x, y) =
                dithered_index(SKY_FIRST, SKY_FIRST + SKY_COUNT - 1, y * 16 * 63 / (HORIZON - 1), x, y);
}

// Clouds of overlapping puffs. The index says how far down a pixel lies in shade (0 lit .. 13 deep), so
// that each palette can light them from above (day) or from below (dusk): every puff is shaded as a
// ball, lit from the upper left, and darkest along its own belly; the puffs are laid from the top of the
// cloud down, so each lower one overlaps the shaded belly of those behind it, and their bottoms, lifted
// towards the cloud's ends, make a row of rounded bellies instead of one flat base.
struct Puff {
    int x, bottom, r;
};

void draw_puff(Canvas& c, const Puff& p, int cloud_top, int cloud_height, uint32_t seed) {
    const int cy = p.bottom - p.r;
    for (int y = cy - p.r; y <= p.bottom; ++y)
        for (int x = p.x - p.r; x <= p.x + p.r; ++x) {
            const int dx = x - p.x;
            const int dy = y - cy;
            const int rough = value_noise(x * 4 + 40, y * 4 + 40, 8, seed) / 64;
            if (!on_screen(x, y) || dx * dx + dy * dy > (p.r + rough - 1) * (p.r + rough - 1)) continue;
            // Within the ball: 0 at its lit upper left, 70 at its lower right rim; the whole cloud also
            // darkens downward. Whole levels, no dither: clusters of flat shade as a pixel artist sets them.
            const int ball = (dy + p.r) * 50 / (2 * p.r + 1) + (dx + p.r) * 20 / (2 * p.r + 1);
            const int depth = (y - cloud_top) * 70 / (cloud_height + 1);
            pixel(c, x, y) = uint8_t(CLOUD_FIRST + clamp_to((ball * 2 + depth) / 30, 0, CLOUD_LEVELS - 1));
        }
}

void draw_clouds(LandscapeScene& s) {
    struct CloudBank {
        int x, base, width, height;
        uint32_t seed;
    };
    constexpr CloudBank banks[] = {
        {160, 34, 110, 11, 31u}, {272, 56, 70, 8, 32u}, {36, 70, 50, 6, 33u}, {232, 16, 44, 6, 34u}};
    for (const CloudBank& c : banks) {
        Prng prng{c.seed};
        Puff puffs[48];
        int count = 0;
        for (int puff = 0; puff < c.width / 3 && count < 48; ++puff) {
            const int px = c.x - c.width / 2 + puff * 3 + random_below(prng, 7) - 3;
            const int off = px > c.x ? px - c.x : c.x - px;
            const int edge = c.width / 2 - off;
            const int r = 2 + random_below(prng, 4) + c.height * 2 * (edge > 0 ? edge : 0) / c.width;
            const int lift = random_below(prng, 3) + off * c.height / c.width;
            puffs[count++] = {px, c.base - lift, r};
        }
        // From the highest bottom to the lowest, so the front puffs overlap the bellies behind them.
        for (int i = 1; i < count; ++i)
            for (int j = i; j > 0 && puffs[j - 1].bottom > puffs[j].bottom; --j)
                std::swap(puffs[j - 1], puffs[j]);
        const int top = c.base - 2 * (2 + 3 + c.height) - 2;
        for (int i = 0; i < count; ++i) draw_puff(s.base, puffs[i], top, c.base - top, c.seed);
    }
}

void draw_far_range(LandscapeScene& s) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int top = s.far_top[size_t(x)];
        for (int y = top; y < HORIZON; ++y) {
            const int below = y - top;
            const int face = -ridge_slope(s.far_top, x, 2 + below / 2);
            const int grain = (fractal_noise(x * 2 + 64, y + 64, 8, 2, 41u) - 128) / 32;
            const bool snow = top < 94 && below < (94 - top) / 2 + grain;
            const int lit = clamp_to(7 + face / 5 + grain - below / 6, 0, 11);
            const int level = snow ? 12 + clamp_to(2 + face / 6, 0, 3) : lit;
            pixel(s.base, x, y) = uint8_t(FAR_FIRST + level);
        }
    }
}

// Each pixel is lit by the slope of the ridge above it, measured over a span that widens with depth,
// so the faces follow the crest near the top and the mountain's broad shape further down.
void draw_near_range(LandscapeScene& s) {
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
                index = uint8_t(SNOW_FIRST + clamp_to(4 + face / 5 + grain / 4, 0, 7));
            } else if (y > tree_line) {
                index = uint8_t(NEAR_FIRST +
                                clamp_to(4 + face / 8 + (x % 6 < 3 ? 2 : 0) - (y - tree_line) / 8, 0, 9));
            } else {
                index = uint8_t(NEAR_FIRST + 10 + clamp_to(7 + face / 4 + grain / 2 - below / 14, 0, 13));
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
    return uint8_t(LAKE_SKY_FIRST + clamp_to(source_row * 63 / (HORIZON - 1), 0, 63) / 2);
}

// Where the forest comes down to the water its foot is not a ruled line: the bank juts out a row or
// three here and there, dark under the trees, and its shadow lies on the water just below.
void draw_forest_foot(LandscapeScene& s) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const uint8_t above = pixel(s.base, x, HORIZON - 1);
        if (above < NEAR_FIRST || above >= NEAR_FIRST + 10) continue;
        const int jut =
            value_noise(x * 4 + 6000, 0, 24, 83u) * 4 / 256 + value_noise(x * 16, 0, 8, 84u) / 200;
        for (int y = HORIZON; y < HORIZON + jut; ++y)
            pixel(s.base, x, y) = uint8_t(NEAR_FIRST + (y == HORIZON ? 1 : 0));
        const uint8_t shadowed = pixel(s.base, x, HORIZON + jut);
        if (shadowed >= LAKE_HILL_FIRST + 8 && shadowed < LAKE_HILL_FIRST + 16)
            pixel(s.base, x, HORIZON + jut) = uint8_t(LAKE_HILL_FIRST + 8);
    }
}

void draw_lake(LandscapeScene& s) {
    for (int y = HORIZON; y < SCREEN_HEIGHT; ++y) {
        const int depth = y - HORIZON; // rows below the water line
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Ripples grow towards the viewer; noise bends their crests and leaves calm and choppy
            // patches, so the mirror does not break up in one regular zigzag.
            const int bend = value_noise(x * 2 + 3000, y * 6 + 3000, 64, 81u) * 2;
            const int chop = 96 + value_noise(x + 4000, y * 8 + 4000, 32, 82u);
            const int wobble = sine1024(y * 90 + x * 3 + bend) * (1 + depth / 12) * chop / 224 / 16384;
            const int source_row = clamp_to(HORIZON - 1 - depth + wobble / 2, 0, HORIZON - 1);
            const int source_x = clamp_to(x + wobble, 0, SCREEN_WIDTH - 1);
            uint8_t index = seen_in_water(pixel(s.base, source_x, source_row), source_row);
            // Fine dark ripple lines break the mirror.
            if (index >= LAKE_SKY_FIRST && index < LAKE_SKY_FIRST + 32 &&
                (sine1024(x * 11 + y * 300 + bend / 2) > 14000))
                index = uint8_t(index > LAKE_SKY_FIRST + 2 ? index - 2 : LAKE_SKY_FIRST);
            pixel(s.base, x, y) = index;
        }
    }
    draw_forest_foot(s);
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
            put_clipped(c, x, y, uint8_t(TREE_FIRST + clamp_to(10 + lit - from_top / 9, 0, TREE_COUNT - 1)));
        }
    }
}

// The forest floor under the pines: clumps of bushes, lit on their tops, darker towards the bank, in
// place of a flat dark fill.
void paint_undergrowth(Canvas& c, int x, int top) {
    for (int y = top; y < SCREEN_HEIGHT; ++y) {
        const int bush = fractal_noise(x * 3 + 300, y * 5 + 300, 16, 3, 71u);
        const int above = fractal_noise(x * 3 + 300, (y - 2) * 5 + 300, 16, 3, 71u);
        const int leaf = value_noise(x * 16 + 50, y * 16 + 50, 8, 72u) > 180 ? 2 : 0;
        const int rim = bush > above + 12 ? 4 : 0; // the upper edge of a clump catches the light
        const int level = 5 + (bush - 128) / 12 + leaf + rim - (y - top) / 10;
        pixel(c, x, y) = uint8_t(TREE_FIRST + clamp_to(level, 0, 14));
    }
}

// Reeds in clumps along the bank, as a painter dabs them: a few stems fanning out from one foot, the
// middle ones tallest, each lit at its tip and dark at its foot, now and then a seed head; the clumps
// at uneven distances, with a lone stem in some of the gaps.
void draw_stem(Canvas& c, int x, int top, int h, int lean, bool head) {
    for (int y = top - h; y < top; ++y) {
        const int up = top - y; // 1 at the foot .. h at the tip
        const int stem_x = x + lean * up / h;
        const int level = head && up >= h - 1 ? 0 : 2 + up * 6 / h;
        put_clipped(c, stem_x, y, uint8_t(BANK_FIRST + clamp_to(level, 0, 9)));
    }
}

void draw_reed_clump(Canvas& c, Prng& prng, int x, const std::array<int, SCREEN_WIDTH>& bank_top) {
    const int stems = 2 + random_below(prng, 4);
    for (int k = 0; k < stems; ++k) {
        const int spread = 2 * k - (stems - 1); // -(stems-1) .. stems-1, in half steps
        const int foot_x = clamp_to(x + spread / 2, 0, SCREEN_WIDTH - 1);
        const int centre = stems - 1 - (spread < 0 ? -spread : spread); // tallest in the middle
        const int h = 5 + centre * 2 + random_below(prng, 4);
        const bool head = random_below(prng, 5) == 0;
        draw_stem(c, foot_x, bank_top[size_t(foot_x)], h, spread, head);
    }
}

void draw_reeds(Canvas& c, Prng& prng, const std::array<int, SCREEN_WIDTH>& bank_top) {
    for (int x = 4 + random_below(prng, 8); x < SCREEN_WIDTH - 2; x += 9 + random_below(prng, 28)) {
        draw_reed_clump(c, prng, x, bank_top);
        if (random_below(prng, 3) == 0) {
            const int lone = clamp_to(x + 5 + random_below(prng, 4), 0, SCREEN_WIDTH - 1);
            const int h = 3 + random_below(prng, 4);
            draw_stem(c, lone, bank_top[size_t(lone)], h, 0, false);
        }
    }
}

void draw_shores(LandscapeScene& s) {
    Prng prng{0x7A11E5u};
    // Left shore: a wooded point reaching into the water.
    for (int x = 0; x < 120; ++x) paint_undergrowth(s.base, x, 150 + x * x / 300 + random_below(prng, 2));
    for (int i = 0; i < 34; ++i) {
        const int x = 4 + i * 3 + random_below(prng, 4);
        const int foot = 152 + x * x / 300 + random_below(prng, 6);
        draw_pine(s.base, x, foot, 26 + random_below(prng, 30) - x / 6);
    }
    // Right shore: a few taller pines.
    for (int x = 250; x < SCREEN_WIDTH; ++x) {
        const int d = SCREEN_WIDTH - x;
        paint_undergrowth(s.base, x, 160 + d * d / 90);
    }
    for (int i = 0; i < 14; ++i) {
        const int x = 268 + i * 4 + random_below(prng, 4);
        const int d = SCREEN_WIDTH - x;
        // One draw per statement: the order of a call's arguments is the compiler's choice.
        const int height = 36 + random_below(prng, 24);
        const int foot = 164 + d * d / 90 + random_below(prng, 4);
        draw_pine(s.base, x, foot, height);
    }
    // The bank: grass, lighter at its edge.
    std::array<int, SCREEN_WIDTH> bank_top{};
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int top = 184 + sine1024(x * 5) * 3 / 16384 + sine1024(x * 17 + 100) * 2 / 16384;
        bank_top[size_t(x)] = top;
        for (int y = top; y < SCREEN_HEIGHT; ++y) {
            const int blade = (next_random(prng) & 3) == 0 ? 2 : 0;
            pixel(s.base, x, y) = uint8_t(BANK_FIRST + clamp_to(7 - (y - top) / 2 + blade, 0, 9));
        }
    }
    draw_reeds(s.base, prng, bank_top);
}

bool is_sky(uint8_t index) {
    return index >= SKY_FIRST && index < SKY_FIRST + SKY_COUNT;
}

void draw_ghosts(LandscapeScene& s) {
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
                level = 1 + (d16 - DAY_SUN_RADIUS * 16) * 7 / ((DAY_GLOW_RADIUS - DAY_SUN_RADIUS) * 16);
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
                pixel(s.picture, x, y) = uint8_t(GLITTER_FIRST + clamp_to((depth - 2) * 8 / 54, 0, 7));
        }
    }
}

} // namespace

void draw_landscape_scene(LandscapeScene& s) {
    shape_ridges(s);
    draw_sky(s);
    draw_clouds(s);
    draw_far_range(s);
    draw_near_range(s);
    draw_lake(s);
    draw_shores(s);
    draw_ghosts(s);
}
