// Fractal hills by ray marching along each screen column over a height field, and a Julia set in fixed
// point. Both use integers only, so the bytes are the same on every machine.
#include "tools/make_data/pictures/scenery.h"

#include <cstdint>

#include <array>

namespace {

constexpr int EYE_HEIGHT = 190; // above the ground's zero, in height units
constexpr int FAR = 1600;       // the farthest depth marched, in ground units

int ground_height(int gx, int gz, uint32_t seed) {
    const int n = fractal_noise(gx + 65536, gz + 65536, 256, 6, seed);
    return n * n / 200; // 0..325: broad valleys and steep peaks
}

} // namespace

void fractal_hills(Canvas& canvas, Ramp land, int horizon, uint32_t seed) {
    const int top = ramp_top_level(land);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        int lowest = SCREEN_HEIGHT; // the highest row drawn so far in this column (lower number = higher)
        int previous = -1;
        // March from near to far; each step hides what the nearer hills already cover.
        for (int z = 12; z < FAR && lowest > 0; z += 1 + z / 48) {
            const int gx = (x - 160) * z / 160;
            const int h = ground_height(gx, z, seed);
            // Row of the ground point: the projection of (height - eye) at depth z.
            const int row = horizon + (EYE_HEIGHT - h) * 160 / z;
            if (row >= lowest) {
                previous = h;
                continue;
            }
            // Lit by the slope towards the viewer and the left; darker with distance.
            const int slope = previous < 0 ? 0 : h - previous;
            const int side = ground_height(gx + 4, z, seed) - ground_height(gx - 4, z, seed);
            const int light = clamp_to(120 + slope * 24 - side * 6, 20, 200);
            // Far hills sink into the dusk; the fade is smooth, so the ridges never break up.
            const int fade = clamp_to(256 - z * 256 / (FAR / 3), 40, 256);
            const int level = top * light / 256 * fade / 256;
            for (int y = clamp_to(row, 0, SCREEN_HEIGHT); y < lowest; ++y)
                pixel(canvas, x, y) = ramp_pixel(land, level * (256 - (y - row) * 2) / 256, x, y);
            lowest = clamp_to(row, 0, SCREEN_HEIGHT);
            previous = h;
        }
    }
}

namespace {

// log2 of a positive value in 1/256, the mantissa's part taken as linear: continuous and rising, which is
// all the smooth count below needs.
int log2_256(uint64_t v) {
    int e = 63;
    while (e > 0 && (v >> e) == 0) --e;
    return e * 256 + int(((v - (uint64_t(1) << e)) << 8) >> e);
}

// How slowly the point (zr, zi in 1/65536) escapes, in 1/256: 0 at once .. 256 not within the limit, by
// the continuous iteration count, the whole count less log2 log2 |z| at the escape, so that the glow has
// no rings.
int escape_share(int64_t zr, int64_t zi) {
    constexpr int64_t ONE = 1 << 16;
    constexpr int64_t CR = -52429, CI = 10224; // -0.8 + 0.156 i
    constexpr int LIMIT = 96;
    constexpr int64_t BAILOUT = 256 * ONE * ONE; // |z|^2 = 256: a large radius keeps the count smooth
    int n = 0;
    while (n < LIMIT && zr * zr + zi * zi < BAILOUT) {
        const int64_t next_r = (zr * zr - zi * zi) / ONE + CR;
        zi = 2 * zr * zi / ONE + CI;
        zr = next_r;
        ++n;
    }
    if (n >= LIMIT) return 256;
    const int log_r2 = log2_256(uint64_t(zr * zr + zi * zi)) - 32 * 256; // log2 |z|^2, at least 8
    const int log_log = log2_256(uint64_t(log_r2 / 2)) - 8 * 256;        // log2 log2 |z|
    const int smooth = (n + 1) * 256 - log_log;
    return clamp_to(smooth / LIMIT, 0, 255);
}

} // namespace

void julia_set(Canvas& canvas, Ramp ramp) {
    constexpr int64_t ONE = 1 << 16;
    const int top = ramp_top_level(ramp);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Four samples a pixel, a quarter pixel from its centre, so the filaments at the set's edge
            // blend instead of speckling.
            int glow = 0;
            bool inside = true;
            for (int k = 0; k < 4; ++k) {
                const int64_t sx = 4 * (x - 160) + 1 + 2 * (k & 1), sy = 4 * (y - 100) + 1 + 2 * (k >> 1);
                const int share = escape_share(sx * ONE * 18 / 6400, sy * ONE * 18 / 6400);
                inside = inside && share >= 256;
                glow += share >= 256 ? 0 : int(isqrt(uint32_t(share * 256)));
            }
            // Slow escapes glow, fast ones stay dark; the set itself is the black of the ramp.
            const int level = inside ? 0 : top * glow / (4 * 256);
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}
