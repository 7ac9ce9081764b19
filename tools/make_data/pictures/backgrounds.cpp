// Copper bars, plasma, tunnel, checkered floor, stars and balls for the show's pictures.
#include "tools/make_data/pictures/backgrounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tools/make_data/pictures/show_palette.h"

void vertical_gradient(Canvas& canvas, Ramp ramp, int top, int bottom, int top_level, int bottom_level) {
    const int span = bottom > top ? bottom - top : 1;
    for (int y = clamp_to(top, 0, SCREEN_HEIGHT - 1); y <= clamp_to(bottom, 0, SCREEN_HEIGHT - 1); ++y) {
        const int level = top_level + (bottom_level - top_level) * (y - top) / span;
        for (int x = 0; x < SCREEN_WIDTH; ++x) pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
    }
}

void raster_bars(Canvas& canvas, int top, const RasterBar* bars, int count) {
    int y = top;
    for (int b = 0; b < count; ++b) {
        const RasterBar& bar = bars[b];
        for (int k = 0; k < bar.height; ++k, ++y) {
            if (y < 0 || y >= SCREEN_HEIGHT) continue;
            const int entry = std::max(1, (bar.ramp.count - 1) * bar.rows[k] / 64);
            for (int x = 0; x < SCREEN_WIDTH; ++x) pixel(canvas, x, y) = uint8_t(bar.ramp.first + entry);
        }
    }
}

void plasma(Canvas& canvas, Ramp ramp, int low, int high, int phase) {
    // Not a field of even noise but a picture with a centre: rings spread from a point in the upper
    // right, as from a stone dropped in ink, strongest near it and dying out towards the far corner,
    // over two slow crossing swells; the light gathers at the rings' centre.
    constexpr int CX = 252, CY = 70;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int dx = x - CX;
            const int dy = (y - CY) * 5 / 4;
            const int dist = int(isqrt(uint32_t(dx * dx + dy * dy)));
            const int strength = 256 - std::min(dist, 240) * 256 / 300; // 256 .. 52
            const int rings = sine1024(dist * 24 - phase) / 256 * strength * 3 / 2;
            const int swells = sine1024(x * 2 + y * 3 + phase) / 2 + sine1024(y * 4 - x + 400) / 2;
            const int v = std::clamp(rings + swells * (300 - strength) / 256, -65535, 65535);
            const int folded = (v + 65536) * 2 % 131072;
            int tri = folded < 65536 ? folded : 131072 - folded; // 0..65535
            // The rings' wave is dark at its very centre; there the light gathers into a soft spot.
            const int core = std::max(0, 10 - dist);
            tri += (65535 - tri) * core / 10;
            const int glow = std::max(0, 60 - dist) * (high - low) / 120;
            const int level = low + (high - low) * (tri / 256) / 256 * (128 + strength / 2) / 256 + glow;
            pixel(canvas, x, y) = ramp_pixel(ramp, std::min(level, high), x, y);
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

namespace {

// The tunnel's level at a point given in half pixels from its centre.
int tunnel_level(Ramp ramp, int dx2, int dy2) {
    const int dist2 = int(isqrt(uint32_t(dx2 * dx2 + dy2 * dy2))) + 2; // half pixels
    const int depth = 8192 / dist2;                  // rings come closer together towards the middle
    const int around = direction1024(dx2, dy2) / 32; // 32 segments
    const bool light = ((depth / 8) + around) % 2 == 0;
    // Towards the far end the checks grow smaller than a pixel; there the tunnel fades into the dark
    // and its checks into one shade, so the middle stays calm behind the text.
    const int fog = clamp_to((dist2 - 32) * 128 / 64, 0, 256);
    const int contrast = clamp_to((dist2 - 48) * 128 / 80, 0, 256);
    const int dark = ramp_top_level(ramp) / 4, bright = ramp_top_level(ramp) * 9 / 16;
    const int shade = light ? dark + (bright - dark) * contrast / 256 : dark;
    return shade * fog / 256;
}

} // namespace

void tunnel(Canvas& canvas, Ramp ramp, int centre_x, int centre_y) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Four samples a pixel, so that the checks' edges get in-between levels and the small checks
            // near the far end blend instead of beating into moire.
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                const int dx2 = 2 * (x - centre_x) + (k & 1);
                const int dy2 = (2 * (y - centre_y) + (k >> 1)) * 6 / 5;
                sum += tunnel_level(ramp, dx2, dy2);
            }
            pixel(canvas, x, y) = ramp_pixel(ramp, sum / 4, x, y);
        }
    }
}

namespace {

// A grey star of brightness 0..14 where the sky is dark; the brightest get four dim arms.
void put_star(Canvas& canvas, const RampSet& ramps, int x, int y, int brightness) {
    if (!on_screen(x, y) || level_share(ramps, pixel(canvas, x, y)) > 64) return;
    pixel(canvas, x, y) = uint8_t(SHOW_GREY.first + clamp_to(brightness, 0, 14));
    if (brightness <= 12) return;
    put_clipped(canvas, x - 1, y, uint8_t(SHOW_GREY.first + 6));
    put_clipped(canvas, x + 1, y, uint8_t(SHOW_GREY.first + 6));
    put_clipped(canvas, x, y - 1, uint8_t(SHOW_GREY.first + 6));
    put_clipped(canvas, x, y + 1, uint8_t(SHOW_GREY.first + 6));
}

// An offset of about -spread..spread, most often near 0 (three dice summed).
int clustered_offset(Prng& prng, int spread) {
    const int sum = random_below(prng, 256) + random_below(prng, 256) + random_below(prng, 256);
    return (sum - 382) * spread / 383;
}

} // namespace

void starfield(Canvas& canvas, uint32_t seed, int count, int top, int bottom) {
    Prng prng{seed};
    const RampSet ramps = show_ramps();
    for (int i = 0; i < count; ++i) {
        const int x = random_below(prng, SCREEN_WIDTH);
        const int y = top + random_below(prng, bottom - top + 1);
        const int brightness = 3 + random_below(prng, 12) * random_below(prng, 12) / 11;
        put_star(canvas, ramps, x, y, brightness);
    }
}

void clustered_stars(Canvas& canvas, uint32_t seed, const StarCluster* clusters, int cluster_count,
                     int scattered, int top, int bottom) {
    Prng prng{seed};
    const RampSet ramps = show_ramps();
    // A thin scatter of faint stars everywhere, so the sky between the clusters is not empty.
    for (int i = 0; i < scattered; ++i) {
        const int x = random_below(prng, SCREEN_WIDTH);
        const int y = top + random_below(prng, bottom - top + 1);
        put_star(canvas, ramps, x, y, 4 + random_below(prng, 5) * random_below(prng, 5) / 3);
    }
    // The clusters: crowded and brighter in the middle, thinning out to their edge.
    for (int c = 0; c < cluster_count; ++c) {
        const StarCluster& k = clusters[c];
        for (int i = 0; i < k.count; ++i) {
            const int dx = clustered_offset(prng, k.radius), dy = clustered_offset(prng, k.radius) * 2 / 3;
            const int y = k.y + dy;
            if (y < top || y > bottom) continue;
            const int nearness =
                12 - std::min(12, (std::abs(dx) + std::abs(dy)) * 12 / std::max(k.radius, 1));
            put_star(canvas, ramps, k.x + dx, y, 3 + random_below(prng, 4 + nearness * 2 / 3));
        }
    }
}

namespace {

// Cloud bands of a gas giant: the latitude (in 1/1024, -1024 at the south pole .. 1024 at the north)
// through a few sines and some noise.
int band_share(int x, int y, int latitude) {
    const int wave = sine1024(latitude * 3 / 2 + value_noise(x + 300, y + 300, 16, 91u) / 4) / 512 +
                     sine1024(latitude * 5 + 90) / 1024;
    return 200 + wave; // about 152..248
}

constexpr int HAZE = 4; // pixels of atmosphere beyond the limb

// The atmosphere's level: thickest at the limb, gone HAZE pixels out, lit on the side towards the
// light (from the upper left) and faint on the night side.
int haze_level(int top, int dx, int dy, int inside) {
    if (inside > 256 || inside < -HAZE * 256) return 0;
    const int thickness = std::min(256, (HAZE * 256 + inside) / HAZE); // 0 .. 256
    const int length = std::max(1, int(isqrt(uint32_t(dx * dx + dy * dy))));
    const int towards = clamp_to(-(dx * 170 + dy * 150) / length, 0, 226); // cosine to the light, in 1/226
    const int lit = 48 + towards * 208 / 226;
    return top / 2 * thickness / 256 * lit / 256;
}

} // namespace

void planet(Canvas& canvas, int centre_x, int centre_y, int radius, Ramp ramp) {
    // Light from the upper left, low and from the side, unit length in 1/256: the lit face turns to the
    // names, and the night side falls away beyond a terminator across the disc.
    constexpr int LX = -170, LY = -150, LZ = 110;
    // The planet's axis, tipped towards the viewer and a little to the left, unit length in 1/256: its
    // bands run along the latitudes and curve with the sphere.
    constexpr int AX = -67, AY = -238, AZ = 67;
    const int top = ramp_top_level(ramp);
    const RampSet ramps = show_ramps();
    for (int y = centre_y - radius - HAZE; y <= centre_y + radius + HAZE; ++y) {
        for (int x = centre_x - radius - HAZE; x <= centre_x + radius + HAZE; ++x) {
            const int dx = x - centre_x, dy = y - centre_y;
            const int rr = radius * radius - dx * dx - dy * dy;
            if (!on_screen(x, y)) continue;
            // How far the pixel lies inside the limb, in 1/256 of a pixel (negative outside).
            const int inside = radius * 256 - int(isqrt(uint32_t(dx * dx + dy * dy) * 65536u));
            const int haze = haze_level(top, dx, dy, inside);
            if (rr < 0) {
                // The lit atmosphere beyond the limb brightens the sky; it never darkens it.
                if (haze > level_share(ramps, pixel(canvas, x, y)) * top / 256)
                    pixel(canvas, x, y) = ramp_pixel(ramp, haze, x, y);
                continue;
            }
            // The surface normal in 1/512: (dx, dy, height) / radius.
            const int nx = dx * 512 / radius, ny = dy * 512 / radius;
            const int nz = int(isqrt(uint32_t(rr) * 262144u)) / radius;
            // A painter's light, not a render's: diffuse only, so the brightest stretch is a broad
            // band along the sunward limb with no glossy spot, and the terminator is wrapped a little so
            // the day side melts into the night instead of ending on a line.
            const int facing = (nx * LX + ny * LY + nz * LZ) / 512;
            const int lambert = clamp_to((facing + 24) * 256 / 280, 0, 256);
            const int latitude = (nx * AX + ny * AY + nz * AZ) / 128;
            const int share = clamp_to(6 + lambert * band_share(x, y, latitude) * 17 / 5120, 0, 256);
            // The limb's pixel takes the share of it the disc covers, over the haze.
            const int cover = clamp_to(inside + 128, 0, 256);
            const int level = std::max(top * share / 256 * cover / 256, haze);
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}
