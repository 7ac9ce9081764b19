// Ramp-level compositing: dither, darken, coverage filters and the letter dress.
#include "tools/make_data/pictures/ink.h"

namespace {

// The result points into the caller's set, so it is usable only while that set lives; null means
// the index is in no ramp.
const Ramp* ramp_of(const RampSet& ramps, int index) {
    for (int i = 0; i < ramps.count; ++i) {
        const Ramp& r = ramps.ramp[size_t(i)];
        if (index >= r.first && index < r.first + r.count) return &r;
    }
    return nullptr;
}

} // namespace

uint8_t ramp_pixel(Ramp ramp, int level, int x, int y) {
    return dithered_index(ramp.first, ramp.first + ramp.count - 1, level, x, y);
}

int level_share(const RampSet& ramps, uint8_t index) {
    const Ramp* r = ramp_of(ramps, index);
    // A single entry has no span to divide by. In a ramp of five, the third entry gives 2 * 256 /
    // 4 = 128.
    if (!r || r->count < 2) return 256;
    return (index - r->first) * 256 / (r->count - 1);
}

uint8_t darken(const RampSet& ramps, uint8_t index, int keep, int x, int y) {
    const Ramp* r = ramp_of(ramps, index);
    // With no ramp there is no level to scale, so the pixel either stays or becomes index 0.
    if (!r) return keep >= 128 ? index : 0;
    const int level = (index - r->first) * 16 + 8;
    // Scaling starts half a step up and takes the 8 off again: keep 256 gives back the entry's own
    // level, while entry 4 at keep 128 gives 72 / 2 - 8 = 28, between entries 1 and 2. Results can
    // fall to -8.
    return ramp_pixel(*r, level * keep / 256 - 8, x, y);
}

void dilate(const Coverage& source, int radius, Coverage& out) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The extra radius rounds out the disc: radius 1 takes the diagonals, radius 2
                    // keeps (2, 1) but drops (2, 2).
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    if (!on_screen(x + dx, y + dy)) continue;
                    const int v = cover(source, x + dx, y + dy);
                    if (v > best) best = v;
                }
            }
            cover(out, x, y) = uint8_t(best);
        }
    }
}

void blur(Coverage& mask, int radius, int passes) {
    const int width = 2 * radius + 1;
    Coverage tmp;
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int xx = x + d;
                    if (xx >= 0 && xx < SCREEN_WIDTH) sum += cover(mask, xx, y);
                }
                // The divisor stays the full width at the borders, so pixels beyond the screen
                // count as 0 and coverage fades there.
                cover(tmp, x, y) = uint8_t(sum / width);
            }
        }
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int yy = y + d;
                    if (yy >= 0 && yy < SCREEN_HEIGHT) sum += cover(tmp, x, yy);
                }
                cover(mask, x, y) = uint8_t(sum / width);
            }
        }
    }
}

// Pixels are pulled from the source while out is written, so the two must be different masks.
void shift(const Coverage& source, int dx, int dy, Coverage& out) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int sx = x - dx;
            const int sy = y - dy;
            cover(out, x, y) = on_screen(sx, sy) ? cover(source, sx, sy) : 0;
        }
    }
}

void shade_under(Canvas& canvas, const RampSet& ramps, const Coverage& shape, int keep) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(shape, x, y);
            if (c == 0) continue;
            // Coverage moves the factor from 256 towards keep: keep 64 at coverage 128 gives 256 -
            // 96 = 160.
            const int k = 256 - (256 - keep) * c / 255;
            pixel(canvas, x, y) = darken(ramps, pixel(canvas, x, y), k, x, y);
        }
    }
}

void dress_letters(Canvas& canvas, const RampSet& ramps, const Coverage& letters, LetterDress dress) {
    Coverage outline;
    dilate(letters, dress.outline, outline);
    Coverage shadow;
    shift(outline, dress.shadow_dx, dress.shadow_dy, shadow);
    blur(shadow, 2, 2);
    shade_under(canvas, ramps, shadow, dress.shadow_keep);
    // The outline mask includes the letters themselves, so their fill has to be painted after this
    // call or it is blackened too.
    shade_under(canvas, ramps, outline, 0);
}

void fill_notches(Coverage& mask, int radius) {
    // A closing: grow the shape by the radius, then shrink what is left by the same radius, so dents
    // narrower than the radius fill while the outline elsewhere stays where it was.
    Coverage grown;
    dilate(mask, radius, grown);
    // Growing the inverted mask shrinks the shape; dilate skips off-screen neighbours, so the
    // screen's border does not eat into it.
    for (uint8_t& c : grown.value) c = uint8_t(255 - c);
    Coverage shrunk;
    dilate(grown, radius, shrunk);
    for (size_t i = 0; i < mask.value.size(); ++i) mask.value[i] = uint8_t(255 - shrunk.value[i]);
}
