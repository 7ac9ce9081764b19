// Palettes, random numbers, integer trigonometry, dithering and noise for the picture generator.
#include "tools/make_data/pictures/canvas.h"

namespace {

// sin(x) for 0 <= x <= pi/2 by its Taylor series: only additions and products, so every machine with
// IEEE doubles gets the same bits, and the error (below 1e-9) vanishes in the rounding to 1/16384.
constexpr double taylor_sine(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 12; ++n) {
        // Each term follows from the one before, so no factorial or power is computed: n = 1 turns
        // x into -x^3 / 6.
        term = -term * x * x / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// A quarter turn has 256 steps; entry 256 holds the peak, which the mirrored quarters read as 256
// - i when i is 0.
struct QuarterSine {
    std::array<int32_t, 257> value{};
};

constexpr QuarterSine make_quarter_sine() {
    QuarterSine table;
    constexpr double TURN = 6.283185307179586;
    for (int i = 0; i <= 256; ++i) {
        const double s = taylor_sine(TURN * double(i) / 1024.0) * 16384.0;
        // The sines here are not negative, so adding 0.5 and truncating rounds to nearest.
        table.value[size_t(i)] = int32_t(s + 0.5);
    }
    return table;
}

constexpr QuarterSine QUARTER_SINE = make_quarter_sine();

// Hashes a lattice point to 0..255. Masking the coordinates makes cell 256 equal cell 0, which is
// what lets the noise wrap.
uint32_t lattice_value(int ix, int iy, uint32_t seed) {
    uint32_t h = uint32_t(ix & 255) * 0x8DA6B343u ^ uint32_t(iy & 255) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h & 255u;
}

// 3t^2 - 2t^3 for t in 0..256, result in 0..256.
int smooth_step256(int t) {
    return t * t * (768 - 2 * t) / 65536;
}

} // namespace

// Needs at least two stops, because every entry mixes a stop with its successor.
void fill_gradient(Palette8& palette, int first, int last, const Rgb* stops, int stop_count) {
    const int span = last - first;
    for (int i = first; i <= last; ++i) {
        // Position along the stops in 1/1024 of a segment.
        const int pos = span == 0 ? 0 : (i - first) * (stop_count - 1) * 1024 / span;
        // The last entry lands exactly on the final stop; it stays in the last segment with t =
        // 1024, so stops[seg + 1] is never past the end. With 3 stops, pos 2048 gives seg 1.
        const int seg = pos / 1024 < stop_count - 1 ? pos / 1024 : stop_count - 2;
        const int t = pos - seg * 1024;
        const Rgb a = stops[seg];
        const Rgb b = stops[seg + 1];
        auto mix = [t](int p, int q) { return uint8_t((p * (1024 - t) + q * t + 512) / 1024); };
        palette.entry[size_t(i)] = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    }
}

int luminance(Rgb colour) {
    return (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000;
}

// The state must not be zero: the shifts and xors would then return zero forever.
uint32_t next_random(Prng& prng) {
    uint32_t x = prng.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    prng.state = x;
    return x;
}

// Takes one step of the generator per call, so an added or removed draw changes all later ones
// from the same Prng.
int random_below(Prng& prng, int n) {
    return int(next_random(prng) % uint32_t(n));
}

// The mask also folds negative angles: -256 becomes 768, quarter 3 with i = 0, and gives -16384.
int32_t sine1024(int angle) {
    const int a = angle & 1023;
    const int quarter = a / 256;
    const int i = a % 256;
    switch (quarter) {
    case 0:
        return QUARTER_SINE.value[size_t(i)];
    case 1:
        return QUARTER_SINE.value[size_t(256 - i)];
    case 2:
        return -QUARTER_SINE.value[size_t(i)];
    default:
        return -QUARTER_SINE.value[size_t(256 - i)];
    }
}

int32_t cosine1024(int angle) {
    return sine1024(angle + 256);
}

// Finds the root bit by bit, from the largest power of four not above value. For 10, bit 4 leaves
// 6 and root 4, then bit 1 leaves 1 and root 3. Zero skips the main loop and returns 0.
uint32_t isqrt(uint32_t value) {
    uint32_t root = 0;
    uint32_t bit = 1u << 30;
    while (bit > value) bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

int bayer4(int x, int y) {
    static constexpr int MATRIX[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return MATRIX[y & 3][x & 3];
}

// A value16 of 24 is one and a half entries: thresholds 8 to 15 give first + 2, the others first +
// 1, so half the pixels take each.
uint8_t dithered_index(int first, int last, int value16, int x, int y) {
    if (value16 < 0) value16 = 0;
    int index = first + (value16 + bayer4(x, y)) / 16;
    if (index > last) index = last;
    return uint8_t(index);
}

// Blends the four surrounding lattice values, first along x, then along y. The smoothed weights
// flatten out at the lattice points, which hides the cell edges; each pair sums to 256, hence the
// division by 65536.
int value_noise(int x, int y, int cell, uint32_t seed) {
    const int ix = x / cell;
    const int iy = y / cell;
    const int fx = smooth_step256((x % cell) * 256 / cell);
    const int fy = smooth_step256((y % cell) * 256 / cell);
    const int v00 = int(lattice_value(ix, iy, seed));
    const int v10 = int(lattice_value(ix + 1, iy, seed));
    const int v01 = int(lattice_value(ix, iy + 1, seed));
    const int v11 = int(lattice_value(ix + 1, iy + 1, seed));
    const int top = v00 * (256 - fx) + v10 * fx;
    const int bottom = v01 * (256 - fx) + v11 * fx;
    return (top * (256 - fy) + bottom * fy) / 65536;
}

// Each octave halves cell size and weight and takes its own seed. It stops early once the cell
// falls below 1: cell 4 yields at most three octaves, with weights 256, 128 and 64.
int fractal_noise(int x, int y, int cell, int octaves, uint32_t seed) {
    int sum = 0;
    int weight_sum = 0;
    int weight = 256;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        sum += value_noise(x, y, cell, seed + uint32_t(o) * 7919u) * weight;
        weight_sum += weight;
        weight /= 2;
        cell /= 2;
    }
    return weight_sum == 0 ? 0 : sum / weight_sum;
}
