// Compositing on palette pictures. Every palette of the generator is laid out in ramps that start at
// (or near) black and rise in brightness; a pixel is then a level within its ramp, so shadows,
// outlines and anti-aliased letter edges become "lower the level" instead of colour blending.
#pragma once

#include <array>

#include "tools/make_data/pictures/canvas.h"

// A run of palette entries rising from dark (first) to bright (first + count - 1).
struct Ramp {
    int first;
    int count;
};

// The ramps of one palette; an index outside them counts as a ramp of its own.
struct RampSet {
    std::array<Ramp, 16> ramp{};
    int count = 0;
};

// Levels are in 1/16 of a palette step: 0 .. 16 * (count - 1).
constexpr int ramp_top_level(Ramp ramp) {
    return 16 * (ramp.count - 1);
}
// The index of a level, with the pixel's ordered dither between neighbouring entries.
uint8_t ramp_pixel(Ramp ramp, int level, int x, int y);
// How far up its ramp an index is, 0 (dark end) .. 256 (bright end); an index outside the ramps is 256.
int level_share(const RampSet& ramps, uint8_t index);
// The index darkened to keep/256 of its level within its own ramp (keep 0..256).
uint8_t darken(const RampSet& ramps, uint8_t index, int keep, int x, int y);

// out = the largest coverage within radius (a disc) of each pixel.
void dilate(const Coverage& source, int radius, Coverage& out);
// Repeated box blur of the given radius, in place.
void blur(Coverage& mask, int radius, int passes);
// out = source moved by (dx, dy); uncovered pixels become 0.
void shift(const Coverage& source, int dx, int dy, Coverage& out);
// Fills the small dents a stepped outline leaves (up to about twice the radius wide), so that a bevel
// does not light each of them.
void fill_notches(Coverage& mask, int radius);
// Darkens the canvas under the shape: fully covered pixels keep keep/256 of their level.
void shade_under(Canvas& canvas, const RampSet& ramps, const Coverage& shape, int keep);

// Paints a shape in one ramp, the level given per pixel by level_at(x, y). Partly covered pixels
// take the covered share of the level: against a black outline that is an anti-aliased edge.
template <typename LevelAt>
void paint_shape(Canvas& canvas, const Coverage& shape, Ramp ramp, LevelAt level_at) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(shape, x, y);
            if (c == 0) continue;
            int level = level_at(x, y);
            if (level < 0) level = 0;
            if (level > ramp_top_level(ramp)) level = ramp_top_level(ramp);
            pixel(canvas, x, y) = ramp_pixel(ramp, level * c / 255, x, y);
        }
    }
}

// Letters with a black outline of the given width and a soft shadow below right: the usual dress of
// every title in the pictures.
struct LetterDress {
    int outline;
    int shadow_dx, shadow_dy;
    int shadow_keep;
};
void dress_letters(Canvas& canvas, const RampSet& ramps, const Coverage& letters, LetterDress dress);
