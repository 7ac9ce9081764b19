// Squeezing the drawn lake picture into the entries it is shown in, and its stars.
#include "tools/make_data/pictures/landscape_layout.h"

namespace {

const RampFit* fit_of(int drawn_index) {
    for (const RampFit& f : RAMP_FITS)
        if (drawn_index >= f.drawn_first && drawn_index < f.drawn_first + f.drawn_count) return &f;
    return nullptr;
}

uint8_t shown_index(int drawn_index, int x, int y) {
    const RampFit* f = fit_of(drawn_index);
    if (!f) return 0;
    const int level16 = (drawn_index - f->drawn_first) * (f->shown_count - 1) * 16 / (f->drawn_count - 1);
    return dithered_index(f->shown_first, f->shown_first + f->shown_count - 1, level16, x, y);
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
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            pixel(shown.base, x, y) = shown_index(drawn.base.pixels[size_t(y * SCREEN_WIDTH + x)], x, y);
            pixel(shown.picture, x, y) =
                shown_index(drawn.picture.pixels[size_t(y * SCREEN_WIDTH + x)], x, y);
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
