// Bevelled letters: a distance field inside the letters gives the rim its slope, and the slope facing
// the light from the upper left gives the rim its level; the face inside the rim is filled by rows.
#include "tools/make_data/pictures/bevel_letters.h"

#include <vector>

namespace {

// Chamfer 3-4 distance of each covered pixel to the nearest uncovered one (3 per pixel step).
std::vector<int> inner_distance(const Coverage& letters) {
    constexpr int FAR = 1 << 20;
    std::vector<int> d(static_cast<size_t>(SCREEN_BYTES));
    auto at = [&](int x, int y) -> int {
        if (!on_screen(x, y)) return 0;
        return d[size_t(y) * SCREEN_WIDTH + size_t(x)];
    };
    for (int i = 0; i < SCREEN_BYTES; ++i) d[size_t(i)] = letters.value[size_t(i)] >= 128 ? FAR : 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            int& v = d[size_t(y) * SCREEN_WIDTH + size_t(x)];
            if (v == 0) continue;
            const int best[] = {at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                                at(x + 1, y - 1) + 4};
            for (int b : best) v = b < v ? b : v;
        }
    for (int y = SCREEN_HEIGHT - 1; y >= 0; --y)
        for (int x = SCREEN_WIDTH - 1; x >= 0; --x) {
            int& v = d[size_t(y) * SCREEN_WIDTH + size_t(x)];
            if (v == 0) continue;
            const int best[] = {at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                                at(x - 1, y + 1) + 4};
            for (int b : best) v = b < v ? b : v;
        }
    return d;
}

// The face's level at a row, as a share 0..256 of the ramp, t = 0 at the top row and 256 at the bottom.
int face_share(Face face, int t, int x, int y) {
    switch (face) {
    case Face::chrome:
        if (t < 128) return 250 - t * 110 / 128; // sky: bright at the top, paler down to the horizon
        if (t < 148) return 40;                  // the horizon line
        return 60 + (t - 148) * 150 / 108;       // the ground reflection rises again
    case Face::metal: {
        const int brush = (value_noise(x * 16 + 4096, y * 2 + 4096, 32, 77u) - 128) / 6;
        return 236 - t * 120 / 256 + brush;
    }
    case Face::glow: {
        // One soft band of light a quarter of the way down, as from a lamp above the letters; the
        // rest falls evenly, so the ramp's ordered steps are the only texture.
        const int off = t < 72 ? 72 - t : t - 72;
        const int band = (off < 48 ? 48 - off : 0) * 40 / 48;
        return 226 - t * 130 / 256 + band;
    }
    default:
        return 230 - t * 100 / 256;
    }
}

void paint_face_and_bevel(Canvas& canvas, const Coverage& letters, int top, int bottom,
                          const LetterLook& look) {
    const std::vector<int> distance = inner_distance(letters);
    const int rim = 3 * look.bevel;
    auto height = [&](int x, int y) {
        if (!on_screen(x, y)) return 0;
        const int d = distance[size_t(y) * SCREEN_WIDTH + size_t(x)];
        return d < rim ? d : rim;
    };
    const int span = bottom > top ? bottom - top : 1;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(letters, x, y);
            if (c < (look.smooth_edges ? 1 : 128)) continue;
            int share = face_share(look.face, clamp_to((y - top) * 256 / span, 0, 256), x, y);
            if (height(x, y) < rim) {
                // Rising to the right or downwards means the rim faces the upper left, into the light.
                // The slope is taken two pixels either side, so the steps of a slanted edge do not
                // light and darken the rim pixel by pixel.
                const int slope = height(x + 1, y) - height(x - 1, y) + height(x, y + 1) - height(x, y - 1) +
                                  height(x + 2, y) - height(x - 2, y) + height(x, y + 2) - height(x, y - 2);
                share = clamp_to(140 + slope * 110 / 20, 8, 256);
            }
            if (c < 128) share = share * c / 128; // the face's edge fading into a black outline
            // Rounded to the nearest entry, not dithered: small letters stay clean pixel art.
            pixel(canvas, x, y) =
                uint8_t(look.ramp.first + (look.ramp.count - 1) * clamp_to(share, 0, 256) / 256);
        }
}

} // namespace

void draw_bevelled_letters(Canvas& canvas, const RampSet& ramps, const Coverage& letters, int top, int bottom,
                           const LetterLook& look) {
    Coverage outline = letters;
    if (look.outline > 0) dilate(letters, look.outline, outline);
    Coverage shadow;
    shift(outline, look.shadow.shadow_dx, look.shadow.shadow_dy, shadow);
    blur(shadow, 1, 2);
    shade_under(canvas, ramps, shadow, look.shadow.shadow_keep);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(outline, x, y);
            if (c >= 128)
                pixel(canvas, x, y) = ramp_pixel(look.rim, look.rim_level, x, y);
            else if (look.smooth_edges && look.rim_level == 0 && c > 0)
                pixel(canvas, x, y) = darken(ramps, pixel(canvas, x, y), 256 - 2 * c, x, y);
        }
    paint_face_and_bevel(canvas, letters, top, bottom, look);
}

void glint(Canvas& canvas, Ramp ramp, int x, int y, int arm) {
    const int top = ramp_top_level(ramp);
    put_clipped(canvas, x, y, uint8_t(ramp.first + ramp.count - 1));
    for (int k = 1; k <= arm; ++k) {
        const int level = top - top * k / (arm + 1) / 2;
        const int dx[] = {k, -k, 0, 0};
        const int dy[] = {0, 0, k, -k};
        for (int i = 0; i < 4; ++i)
            if (on_screen(x + dx[i], y + dy[i]))
                pixel(canvas, x + dx[i], y + dy[i]) = ramp_pixel(ramp, level, x + dx[i], y + dy[i]);
    }
    // The four diagonal neighbours make the point a small round core.
    for (int i = 0; i < 4; ++i) {
        const int dx = i & 1 ? 1 : -1, dy = i & 2 ? 1 : -1;
        if (on_screen(x + dx, y + dy))
            pixel(canvas, x + dx, y + dy) = ramp_pixel(ramp, top * 3 / 4, x + dx, y + dy);
    }
}
