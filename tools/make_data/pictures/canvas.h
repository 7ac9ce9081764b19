// The drawing surface of the picture generator: a full-screen picture of palette indices, 8-bit
// coverage masks for letters and glows, palettes with 8-bit components, and the small deterministic
// helpers (random numbers, integer trigonometry, dithering) every picture is drawn with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

// Palette indices, row-major, top row first: the layout of the raw picture files.
struct Canvas {
    std::array<uint8_t, SCREEN_BYTES> pixels{};
};

// How much of each pixel a shape covers, 0..255; same layout as Canvas.
struct Coverage {
    std::array<uint8_t, SCREEN_BYTES> value{};
};

struct Rgb {
    uint8_t r, g, b;
};

// 256 colours with 8-bit components; the 6-bit files are made from it by dropping two bits.
struct Palette8 {
    std::array<Rgb, 256> entry{};
};

inline int clamp_to(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}
inline bool on_screen(int x, int y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}
inline uint8_t& pixel(Canvas& c, int x, int y) {
    return c.pixels[size_t(y) * SCREEN_WIDTH + size_t(x)];
}
inline uint8_t pixel(const Canvas& c, int x, int y) {
    return c.pixels[size_t(y) * SCREEN_WIDTH + size_t(x)];
}
inline uint8_t& cover(Coverage& c, int x, int y) {
    return c.value[size_t(y) * SCREEN_WIDTH + size_t(x)];
}
inline uint8_t cover(const Coverage& c, int x, int y) {
    return c.value[size_t(y) * SCREEN_WIDTH + size_t(x)];
}
inline void put_clipped(Canvas& c, int x, int y, uint8_t index) {
    if (on_screen(x, y)) pixel(c, x, y) = index;
}

// Evenly spaced colour stops from first to last (inclusive), linear between neighbours.
void fill_gradient(Palette8& palette, int first, int last, const Rgb* stops, int stop_count);
// Brightness 0..255 by the usual weights (0.299, 0.587, 0.114), in integers.
int luminance(Rgb colour);

// xorshift32: the one random source of the pictures, always started from a fixed seed.
struct Prng {
    uint32_t state;
};
uint32_t next_random(Prng& prng);
// 0..n-1 for n >= 1.
int random_below(Prng& prng, int n);

// Sine and cosine of angle / 1024 turns, scaled by 16384. The table is quantised to integers once,
// so the pictures do not depend on the last bits of the library's sine.
int32_t sine1024(int angle);
int32_t cosine1024(int angle);
// floor(sqrt(value)), integers only.
uint32_t isqrt(uint32_t value);

// Ordered 4 x 4 dither threshold for a pixel, 0..15.
int bayer4(int x, int y);
// Index first + value / 16 rounded up or down by the pixel's dither threshold, capped at last.
uint8_t dithered_index(int first, int last, int value16, int x, int y);

// Smooth value noise in 0..255 on a lattice of the given cell size (a power of two up to 256),
// wrapping every 256 cells; seed picks the lattice values. x and y are 0 or more.
int value_noise(int x, int y, int cell, uint32_t seed);
// Sum of octaves of value_noise from the given cell size down, normalised to 0..255.
int fractal_noise(int x, int y, int cell, int octaves, uint32_t seed);
