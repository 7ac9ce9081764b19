// The start palette: every range that the programs draw with, and a title picture that shows them off.
//
// Layout: 0 black; 1..4 dark blue-greys; 5..68 the scroller ramp, a bright hue sweep from gold through
// pink, violet and blue to cyan and a pale mint white (63 sits in its brightest stretch, so the overlay
// line reads well, and every stretch of it reads on black); 69..79 and 81..84 warm greys; 80 the credits
// ink, a warm white; 85..170 the texture ramp, steel blue through violet, pink and peach to cream,
// rising in brightness at every step; 171..254 the picture's own ramps (night sky, stars,
// floor), each from black; 255 white.
#include "tools/make_data/pictures/start_palette.h"

#include "tools/make_data/pictures/ink.h"

namespace {

constexpr Ramp NIGHT = {171, 32};
constexpr Ramp STARS = {203, 16};
constexpr Ramp FLOOR = {219, 36};
constexpr int HORIZON = 132;
constexpr int LOGO_BASELINE = 64;

RampSet picture_ramps() {
    RampSet set;
    set.ramp[0] = NIGHT;
    set.ramp[1] = STARS;
    set.ramp[2] = FLOOR;
    set.count = 3;
    return set;
}

void draw_sky(Canvas& canvas) {
    for (int y = 0; y < HORIZON; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Darkest at the top, a violet haze towards the horizon, brighter near the sun.
            const int dx = x - 160;
            const int dy = y - HORIZON;
            const int dist = int(isqrt(uint32_t(dx * dx + 4 * dy * dy)));
            const int glow = dist < 150 ? (150 - dist) * 120 / 150 : 0;
            const int level = y * y * 300 / (HORIZON * HORIZON) + glow;
            pixel(canvas, x, y) = ramp_pixel(NIGHT, level, x, y);
        }
    }
}

void draw_stars(Canvas& canvas) {
    Prng prng{0x5EED5A12u};
    for (int i = 0; i < 220; ++i) {
        const int x = random_below(prng, SCREEN_WIDTH);
        // More stars high up, where the sky is darkest.
        const int y = random_below(prng, HORIZON) * random_below(prng, HORIZON) / HORIZON;
        const int level = 64 + random_below(prng, ramp_top_level(STARS) - 64) * (HORIZON - y) / HORIZON;
        pixel(canvas, x, y) = ramp_pixel(STARS, level, x, y);
    }
}

// A striped sun sitting on the horizon, coloured gold to pink by the scroller ramp.
void draw_sun(Canvas& canvas) {
    constexpr int RADIUS = 46;
    for (int y = HORIZON - RADIUS; y < HORIZON; ++y) {
        const int from_top = y - (HORIZON - RADIUS);
        // Gaps that widen towards the horizon.
        const int band = (from_top * 8) / RADIUS;
        if (band >= 4 && from_top % 8 < band - 3) continue;
        const int dy = HORIZON - y;
        const int half = int(isqrt(uint32_t(RADIUS * RADIUS - dy * dy)));
        for (int x = 160 - half; x <= 160 + half; ++x)
            pixel(canvas, x, y) = dithered_index(SCROLLER_FIRST, 34, from_top * 16 * 29 / RADIUS, x, y);
    }
}

// A floor of glowing grid lines running to the horizon.
void draw_floor(Canvas& canvas) {
    constexpr int EYE = 1800; // depth scale: world depth of a row is EYE / (row - horizon)
    constexpr int CELL = 40;
    for (int y = HORIZON; y < SCREEN_HEIGHT; ++y) {
        const int rows_down = y - HORIZON + 1;
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixel(canvas, x, y) = ramp_pixel(FLOOR, 150 - rows_down * 2, x, y);
        // Columns: line k crosses this row at 160 + k * CELL * rows_down / 68.
        const int fade = 120 + rows_down * 9;
        for (int k = -40; k <= 40; ++k) {
            const int at16 = 160 * 16 + k * CELL * rows_down * 16 / 68;
            const int x = at16 / 16;
            const int part = at16 % 16;
            if (x >= 0 && x < SCREEN_WIDTH)
                pixel(canvas, x, y) = ramp_pixel(FLOOR, fade * (16 - part) / 16 + 150 * part / 16, x, y);
            if (x + 1 >= 0 && x + 1 < SCREEN_WIDTH && part > 4)
                pixel(canvas, x + 1, y) = ramp_pixel(FLOOR, fade * part / 16, x + 1, y);
        }
        // Rows: a line wherever the depth passes a multiple of the cell.
        const int depth = EYE / rows_down;
        const int depth_next = EYE / (rows_down + 1);
        if (depth / CELL != depth_next / CELL || rows_down == 1)
            for (int x = 0; x < SCREEN_WIDTH; ++x) pixel(canvas, x, y) = ramp_pixel(FLOOR, fade, x, y);
    }
}

void draw_logo(Typesetter& typesetter, Canvas& canvas) {
    const RampSet ramps = picture_ramps();
    Coverage letters;
    const TextStyle logo = {SERIF_BOLD, 66, 12, 2};
    draw_text_centred(typesetter, logo, "VEK42", 160, LOGO_BASELINE, letters);
    dress_letters(canvas, ramps, letters, {3, 4, 4, 60});
    // The texture ramp from its brightest at the top of the letters to its darkest at the baseline.
    constexpr Ramp TEXTURE = {TEXTURE_FIRST, TEXTURE_LAST - TEXTURE_FIRST + 1};
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (cover(letters, x, y) >= 128)
                pixel(canvas, x, y) =
                    ramp_pixel(TEXTURE, ramp_top_level(TEXTURE) * (LOGO_BASELINE + 2 - y) / 52, x, y);

    Coverage tagline;
    const TextStyle small = {SANS_BOLD, 11, 0, 3};
    draw_text_centred(typesetter, small, "ZIDEREV", 160, LOGO_BASELINE + 15, tagline);
    dress_letters(canvas, ramps, tagline, {1, 1, 1, 80});
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (cover(tagline, x, y) >= 110) pixel(canvas, x, y) = OVERLAY_COLOUR;
}

} // namespace

Palette8 start_palette() {
    Palette8 p{};
    p.entry[0] = {0, 0, 0};
    const Rgb darks[] = {{14, 14, 26}, {44, 44, 74}};
    fill_gradient(p, 1, 4, darks, 2);
    const Rgb sweep[] = {{255, 214, 60}, {255, 150, 50}, {255, 84, 110},  {228, 70, 200}, {150, 90, 255},
                         {80, 140, 255}, {50, 210, 255}, {110, 255, 200}, {235, 255, 235}};
    fill_gradient(p, SCROLLER_FIRST, SCROLLER_LAST, sweep, 9);
    const Rgb warm_greys[] = {{60, 52, 48}, {200, 190, 180}};
    fill_gradient(p, 69, 79, warm_greys, 2);
    fill_gradient(p, 81, 84, warm_greys, 2);
    p.entry[CREDITS_COLOUR] = {255, 244, 200};
    // Every component rises along the texture ramp, so its brightness rises at every step also after the
    // programs drop the two low bits.
    const Rgb texture[] = {{44, 76, 160}, {120, 78, 176}, {214, 98, 178}, {255, 158, 180}, {255, 238, 198}};
    fill_gradient(p, TEXTURE_FIRST, TEXTURE_LAST, texture, 5);
    const Rgb night[] = {{0, 0, 0}, {10, 8, 40}, {40, 20, 90}, {120, 40, 130}, {230, 90, 150}};
    fill_gradient(p, NIGHT.first, NIGHT.first + NIGHT.count - 1, night, 5);
    const Rgb stars[] = {{0, 0, 0}, {120, 130, 170}, {255, 255, 255}};
    fill_gradient(p, STARS.first, STARS.first + STARS.count - 1, stars, 3);
    const Rgb floor[] = {{0, 0, 0}, {30, 6, 50}, {110, 20, 140}, {255, 80, 220}, {255, 220, 255}};
    fill_gradient(p, FLOOR.first, FLOOR.first + FLOOR.count - 1, floor, 5);
    p.entry[255] = {255, 255, 255};
    return p;
}

void draw_start_picture(Typesetter& typesetter, Canvas& canvas) {
    draw_sky(canvas);
    draw_stars(canvas);
    draw_sun(canvas);
    draw_floor(canvas);
    draw_logo(typesetter, canvas);
}
