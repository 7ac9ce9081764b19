// Copper bars, plasma, tunnel, checkered floor, stars and balls for the show's pictures.
#include "tools/make_data/pictures/backgrounds.h"

#include "tools/make_data/pictures/show_palette.h"

void vertical_gradient(Canvas& canvas, Ramp ramp, int top, int bottom, int top_level, int bottom_level) {
    const int span = bottom > top ? bottom - top : 1;
    for (int y = clamp_to(top, 0, SCREEN_HEIGHT - 1); y <= clamp_to(bottom, 0, SCREEN_HEIGHT - 1); ++y) {
        const int level = top_level + (bottom_level - top_level) * (y - top) / span;
        for (int x = 0; x < SCREEN_WIDTH; ++x) pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
    }
}

void copper_bars(Canvas& canvas, const CopperBar* bars, int count) {
    for (int b = 0; b < count; ++b) {
        const CopperBar& bar = bars[b];
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int centre = bar.centre_y + sine1024(x * 3 + b * 160) * bar.wave / 16384;
            for (int dy = -bar.half_height; dy <= bar.half_height; ++dy) {
                const int y = centre + dy;
                if (y < 0 || y >= SCREEN_HEIGHT) continue;
                // A rounded profile: bright middle, dark rims, like a lit tube.
                const int t = 256 - dy * dy * 256 / ((bar.half_height + 1) * (bar.half_height + 1));
                pixel(canvas, x, y) = ramp_pixel(bar.ramp, ramp_top_level(bar.ramp) * t / 256, x, y);
            }
        }
    }
}

void plasma(Canvas& canvas, Ramp ramp, int low, int high, int phase) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int dx = x - 200;
            const int dy = y - 80;
            const int ring = int(isqrt(uint32_t(dx * dx + dy * dy))) * 9;
            const int v = sine1024(x * 5 + phase) + sine1024(y * 7 + phase * 2) +
                          sine1024((x + y) * 3 + 100) + sine1024(ring); // -65536 .. 65536
            // Fold into a triangle wave for sharper contour bands.
            const int folded = (v + 65536) * 2 % 131072;
            const int tri = folded < 65536 ? folded : 131072 - folded; // 0..65535
            const int level = low + (high - low) * (tri / 256) / 256;
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}

int direction1024(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    // atan(t) for 0 <= t <= 1 in 1/1024 turns: 128 * t + a cubic correction (error below 0.3 of a step).
    const int lo = ax < ay ? ax : ay;
    const int hi = ax < ay ? ay : ax;
    const int t = lo * 4096 / hi; // 0..4096
    int angle = (t * 128 + t * (4096 - t) / 4096 * 36) / 4096;
    if (ay > ax) angle = 256 - angle;
    if (dx < 0) angle = 512 - angle;
    if (dy < 0) angle = 1024 - angle;
    return angle & 1023;
}

void tunnel(Canvas& canvas, Ramp ramp, int centre_x, int centre_y) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int dx = x - centre_x;
            const int dy = (y - centre_y) * 6 / 5;
            const int dist = int(isqrt(uint32_t(dx * dx + dy * dy))) + 1;
            const int depth = 4096 / dist;                 // rings come closer together towards the middle
            const int around = direction1024(dx, dy) / 32; // 32 segments
            const bool light = ((depth / 8) + around) % 2 == 0;
            const int fog = clamp_to((dist - 6) * 2, 0, 256);
            const int level = (light ? ramp_top_level(ramp) * 9 / 16 : ramp_top_level(ramp) / 4) * fog / 256;
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}

void checker_floor(Canvas& canvas, int horizon, Ramp a, Ramp b) {
    for (int y = horizon + 1; y < SCREEN_HEIGHT; ++y) {
        const int rows = y - horizon;
        const int depth = 8192 / rows;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int across = (x - 160) * depth / 256 + 65536;
            const bool first = ((depth / 48) + (across / 48)) % 2 == 0;
            const Ramp r = first ? a : b;
            const int fade = clamp_to(rows * 6, 0, 256);
            pixel(canvas, x, y) = ramp_pixel(r, ramp_top_level(r) / 2 * fade / 256, x, y);
        }
    }
}

void horizon_sun(Canvas& canvas, int centre_x, int horizon, int radius, Ramp ramp) {
    for (int y = horizon - radius; y < horizon; ++y) {
        const int from_top = y - (horizon - radius);
        const int band = from_top * 8 / radius;
        if (band >= 4 && from_top % 7 < band - 3) continue;
        const int dy = horizon - y;
        const int half = int(isqrt(uint32_t(radius * radius - dy * dy)));
        const int level = ramp_top_level(ramp) - from_top * ramp_top_level(ramp) / 2 / radius;
        for (int x = centre_x - half; x <= centre_x + half; ++x)
            put_clipped(canvas, x, y, ramp_pixel(ramp, level, x, y));
    }
}

void starfield(Canvas& canvas, uint32_t seed, int count, int top, int bottom) {
    Prng prng{seed};
    const RampSet ramps = show_ramps();
    for (int i = 0; i < count; ++i) {
        const int x = random_below(prng, SCREEN_WIDTH);
        const int y = top + random_below(prng, bottom - top + 1);
        const int brightness = 3 + random_below(prng, 12) * random_below(prng, 12) / 11;
        if (!on_screen(x, y)) continue;
        // Only on dark background.
        if (level_share(ramps, pixel(canvas, x, y)) > 64) continue;
        pixel(canvas, x, y) = uint8_t(SHOW_GREY.first + clamp_to(brightness, 0, 14));
        if (brightness > 12) {
            put_clipped(canvas, x - 1, y, uint8_t(SHOW_GREY.first + 6));
            put_clipped(canvas, x + 1, y, uint8_t(SHOW_GREY.first + 6));
            put_clipped(canvas, x, y - 1, uint8_t(SHOW_GREY.first + 6));
            put_clipped(canvas, x, y + 1, uint8_t(SHOW_GREY.first + 6));
        }
    }
}

void shaded_ball(Canvas& canvas, int centre_x, int centre_y, int radius, Ramp ramp) {
    // Light direction (-0.5, -0.6, 0.62), scaled by 256.
    constexpr int LX = -128, LY = -154, LZ = 159;
    for (int y = centre_y - radius; y <= centre_y + radius; ++y) {
        for (int x = centre_x - radius; x <= centre_x + radius; ++x) {
            const int dx = x - centre_x;
            const int dy = y - centre_y;
            const int rr = radius * radius - dx * dx - dy * dy;
            if (rr < 0 || !on_screen(x, y)) continue;
            const int dz = int(isqrt(uint32_t(rr)));
            // Lambert term plus a tight highlight.
            const int lambert = clamp_to((dx * LX + dy * LY + dz * LZ) / radius, 0, 256);
            const int highlight = lambert > 220 ? (lambert - 220) * 7 : 0;
            const int level = ramp_top_level(ramp) * clamp_to(lambert * 3 / 4 + 24 + highlight, 0, 256) / 256;
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}
