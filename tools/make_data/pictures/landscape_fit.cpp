// Squeezing the drawn lake picture into the entries it is shown in, and its stars.
#include "tools/make_data/pictures/landscape_layout.h"

namespace {

const RampFit* fit_of(int drawn_index) {
    for (const RampFit& f : RAMP_FITS)
        if (drawn_index >= f.drawn_first && drawn_index < f.drawn_first + f.drawn_count) return &f;
    return nullptr;
}

// A drawn index's place in its shown range, in 1/16 of a shown step.
int shown_level16(const RampFit& f, int drawn_index) {
    return (drawn_index - f.drawn_first) * (f.shown_count - 1) * 16 / (f.drawn_count - 1);
}

uint8_t shown_index(int drawn_index, int x, int y) {
    const RampFit* f = fit_of(drawn_index);
    if (!f) return 0;
    return dithered_index(f->shown_first, f->shown_first + f->shown_count - 1, shown_level16(*f, drawn_index),
                          x, y);
}

// Water and snow take error diffusion, as a painter's soft grain; the sky, rock and trees keep the
// ordered dither, whose regular pattern suits their smooth gradients.
bool takes_diffusion(const RampFit* f) {
    return f && (f->drawn_first == LAKE_SKY_FIRST || f->drawn_first == LAKE_HILL_FIRST ||
                 f->drawn_first == LAKE_HILL_FIRST + 8 || f->drawn_first == SNOW_FIRST ||
                 f->drawn_first == FAR_FIRST + 12);
}

// One row of Floyd-Steinberg diffusion within each diffused range: the error goes only to neighbours of
// the same range, so no material bleeds into another. `error` holds this row's incoming error and
// receives the next row's, in 1/16 steps times 16.
void diffuse_row(const Canvas& drawn, Canvas& shown, int y, std::array<int, SCREEN_WIDTH + 2>& error) {
    std::array<int, SCREEN_WIDTH + 2> next{};
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int drawn_index = drawn.pixels[size_t(y * SCREEN_WIDTH + x)];
        const RampFit* f = fit_of(drawn_index);
        if (!takes_diffusion(f)) continue;
        const int wanted = shown_level16(*f, drawn_index) * 16 + error[size_t(x + 1)];
        const int step = clamp_to((wanted + 128) / 256, 0, f->shown_count - 1);
        pixel(shown, x, y) = uint8_t(f->shown_first + step);
        const int left = wanted - step * 256;
        const bool right_same =
            x + 1 < SCREEN_WIDTH && fit_of(drawn.pixels[size_t(y * SCREEN_WIDTH + x + 1)]) == f;
        if (right_same) error[size_t(x + 2)] += left * 7 / 16;
        next[size_t(x)] += left * 3 / 16;
        next[size_t(x + 1)] += left * 5 / 16;
        next[size_t(x + 2)] += left / 16;
    }
    error = next;
}

Rgb between(Rgb a, Rgb b, int t256) {
    auto m = [t256](int p, int q) { return uint8_t((p * (256 - t256) + q * t256 + 128) / 256); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

bool is_shown_sky(uint8_t index) {
    return index >= SHOWN_SKY_FIRST && index < SHOWN_SKY_FIRST + SHOWN_SKY_COUNT;
}

} // namespace

void fit_scene(const LandscapeScene& drawn, LandscapeScene& shown) {
    shown.far_top = drawn.far_top;
    shown.near_top = drawn.near_top;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixel(shown.base, x, y) = shown_index(drawn.base.pixels[size_t(y * SCREEN_WIDTH + x)], x, y);
    std::array<int, SCREEN_WIDTH + 2> error{};
    for (int y = 0; y < SCREEN_HEIGHT; ++y) diffuse_row(drawn.base, shown.base, y, error);
    // Where the ghosts leave the picture as it was drawn, it is shown exactly as the base is, so the
    // fade between the palettes changes nothing there.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const size_t i = size_t(y * SCREEN_WIDTH + x);
            pixel(shown.picture, x, y) = drawn.picture.pixels[i] == drawn.base.pixels[i]
                                             ? shown.base.pixels[i]
                                             : shown_index(drawn.picture.pixels[i], x, y);
        }
}

void fit_palette(const Palette8& drawn, Palette8& shown) {
    for (const RampFit& f : RAMP_FITS)
        for (int k = 0; k < f.shown_count; ++k) {
            // Shown entry k stands at drawn level k (n - 1) / (m - 1), in 1/256 steps.
            const int at256 = f.shown_count > 1 ? k * (f.drawn_count - 1) * 256 / (f.shown_count - 1) : 0;
            const int lower = at256 / 256;
            const int upper = lower + 1 < f.drawn_count ? lower + 1 : lower;
            shown.entry[size_t(f.shown_first + k)] =
                between(drawn.entry[size_t(f.drawn_first + lower)],
                        drawn.entry[size_t(f.drawn_first + upper)], at256 % 256);
        }
}

void place_stars(LandscapeScene& s) {
    // A star goes on open sky only, all eight neighbours sky, and takes the ghost of the sky entry most of
    // them show, so that by day it has the colour around it. The stars take the rows of the night sky in
    // turn, so that no band of it is left empty, at random columns.
    Prng prng{0x57A125u};
    for (int placed = 0, tries = 0; placed < 120 && tries < 40000; ++tries) {
        const int x = 1 + random_below(prng, SCREEN_WIDTH - 2);
        const int y = 1 + placed % (STAR_ROWS - 1);
        int votes[SHOWN_SKY_COUNT] = {};
        bool open = true;
        for (int dy = -1; dy <= 1 && open; ++dy)
            for (int dx = -1; dx <= 1 && open; ++dx) {
                const uint8_t p = pixel(s.picture, x + dx, y + dy);
                open = is_shown_sky(p) && is_shown_sky(pixel(s.base, x + dx, y + dy));
                if (open) ++votes[p - SHOWN_SKY_FIRST];
            }
        if (!open) continue;
        int entry = 0;
        for (int k = 1; k < SHOWN_SKY_COUNT; ++k)
            if (votes[k] > votes[entry]) entry = k;
        if (entry >= SHOWN_STAR_COUNT) continue;
        // Where the dither mixes two entries about evenly, a star of either would show by day as a dot
        // half a step off; its neighbours then take its entry, a patch the dither hides.
        if (votes[entry] < 6)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    pixel(s.picture, x + dx, y + dy) = uint8_t(SHOWN_SKY_FIRST + entry);
                    pixel(s.base, x + dx, y + dy) = uint8_t(SHOWN_SKY_FIRST + entry);
                }
        pixel(s.picture, x, y) = uint8_t(SHOWN_STAR_FIRST + entry);
        ++placed;
    }
}
