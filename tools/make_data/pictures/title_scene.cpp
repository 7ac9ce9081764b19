// The title's landscape, drawn as a painter lays one out: outlines set point by point, each peak split
// into a lit and a shadowed face along its crest, the faces toward the glow lit, a rim of light along the
// ridge, and the sea a broken mirror of all of it. Integers only, so every build draws the same bytes.
#include "tools/make_data/pictures/title_scene.h"

#include <algorithm>
#include <vector>

namespace {

struct Point {
    int x, y;
};

// The far range: a long ridge, low in the middle where the glow stands behind it.
constexpr Point FAR_RIDGE[] = {{-4, 117},  {9, 111},   {17, 113},  {27, 106},  {36, 109},  {44, 101},
                               {51, 104},  {63, 93},   {71, 99},   {78, 97},   {88, 106},  {97, 103},
                               {108, 112}, {118, 110}, {129, 119}, {141, 124}, {152, 127}, {163, 126},
                               {174, 123}, {186, 118}, {196, 111}, {204, 113}, {214, 102}, {221, 105},
                               {233, 91},  {240, 97},  {247, 95},  {258, 105}, {267, 102}, {279, 111},
                               {290, 105}, {301, 110}, {311, 104}, {324, 112}};
// The nearer shoulders at both sides, standing in the water in front of the range.
constexpr Point LEFT_SHOULDER[] = {{-4, 110}, {6, 106},  {15, 112}, {24, 111}, {33, 118},
                                   {45, 120}, {56, 126}, {67, 129}, {80, 133}};
constexpr Point RIGHT_SHOULDER[] = {{236, 133}, {247, 128}, {259, 125}, {270, 119}, {279, 121},
                                    {291, 112}, {302, 115}, {313, 108}, {324, 111}};
// Rocks in the foreground, cut off by the picture's lower edge.
constexpr Point LEFT_ROCK[] = {{-4, 200}, {-4, 170}, {7, 166},  {15, 168}, {21, 165},
                               {31, 171}, {44, 177}, {55, 186}, {63, 192}, {70, 200}};
constexpr Point RIGHT_ROCK[] = {{254, 200}, {261, 194}, {271, 188}, {282, 184}, {290, 178},
                                {298, 179}, {307, 172}, {316, 170}, {324, 171}, {324, 200}};

// The levels of one range, in palette steps of its ramp.
struct RangeLight {
    int shadow; // the face turned from the glow
    int lit;    // the face turned to it
    int rim;    // added along the ridge on the lit face, fading over rim_depth rows
    int rim_depth;
    int haze; // added towards the water line, over the range's height
};

constexpr RangeLight FAR_LIGHT = {7, 24, 28, 4, 12};
constexpr RangeLight NEAR_LIGHT = {0, 5, 16, 3, 3};

// How much of each pixel the closed outline covers, from 4 x 4 samples a pixel by the even-odd rule.
// Coordinates are taken in eighths of a pixel; sample centres lie at odd eighths plus one.
void fill_outline(const Point* outline, int count, Coverage& out) {
    out = Coverage{};
    std::vector<int> crossings;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        int hits[SCREEN_WIDTH] = {};
        for (int k = 0; k < 4; ++k) {
            const int sy = 8 * y + 2 * k + 1;
            crossings.clear();
            for (int i = 0; i < count; ++i) {
                const Point a = outline[i], b = outline[(i + 1) % count];
                const int ay = 8 * a.y, by = 8 * b.y;
                if ((sy < ay) == (sy < by)) continue;
                crossings.push_back(8 * a.x + (sy - ay) * 8 * (b.x - a.x) / (by - ay));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
                for (int x = 0; x < SCREEN_WIDTH; ++x)
                    for (int j = 0; j < 4; ++j) {
                        const int sx = 8 * x + 2 * j + 1;
                        hits[x] += sx >= crossings[i] && sx < crossings[i + 1] ? 1 : 0;
                    }
        }
        for (int x = 0; x < SCREEN_WIDTH; ++x) cover(out, x, y) = uint8_t(hits[x] * 255 / 16);
    }
}

// A ridge closed down to the given row, as an outline.
std::vector<Point> closed_ridge(const Point* ridge, int count, int base) {
    std::vector<Point> outline(ridge, ridge + count);
    outline.push_back({ridge[count - 1].x, base});
    outline.push_back({ridge[0].x, base});
    return outline;
}

// The row of the ridge line at column x.
int ridge_row(const Point* ridge, int count, int x) {
    for (int i = 0; i + 1 < count; ++i) {
        const Point a = ridge[i], b = ridge[i + 1];
        if (x >= a.x && x <= b.x) return a.y + (x - a.x) * (b.y - a.y) / std::max(1, b.x - a.x);
    }
    return ridge[count - 1].y;
}

// Whether (x, y) lies on the face of its peak that is turned to the glow in the middle of the picture.
// Each peak's crest and each valley's fold runs down from its point, leaning outwards as it falls; a
// pixel right of a crest is on that peak's right face, right of a fold on the next peak's left face.
// x and y are in quarter pixels, so that a pixel can be sampled four times across a crest.
bool faces_glow(const Point* ridge, int count, int base, int x, int y) {
    bool right_face = false, next_peak = true; // next_peak: on the left face of a peak not yet met
    int peak_x = ridge[0].x;
    for (int i = 1; i + 1 < count; ++i) {
        const Point p = ridge[i];
        const bool peak = p.y < ridge[i - 1].y && p.y < ridge[i + 1].y;
        const bool valley = p.y > ridge[i - 1].y && p.y > ridge[i + 1].y;
        if (!peak && !valley) continue;
        const int line_x = 4 * p.x + (p.x - 160) / 3 * (y - 4 * p.y) / std::max(1, base - p.y);
        if (line_x > x) {
            if (next_peak) peak ? void(peak_x = p.x) : void(right_face = true);
            return right_face == (peak_x < 160);
        }
        right_face = peak, next_peak = valley;
        if (peak) peak_x = p.x;
    }
    if (next_peak) peak_x = ridge[count - 1].x;
    // On a peak's right face the glow is to the right when the peak stands left of the middle.
    return right_face == (peak_x < 160);
}

// How many of four samples in the pixel lie on a face turned to the glow: a crest between two faces
// gets the in-between level.
int lit_samples(const Point* ridge, int count, int base, int x, int y) {
    int lit = 0;
    for (int k = 0; k < 4; ++k)
        lit += faces_glow(ridge, count, base, 4 * x + 1 + (k & 1) * 2, 4 * y + 1 + (k & 2)) ? 1 : 0;
    return lit;
}

// The palette entry nearest to a mix of two entries, among the given ramps: the in-between colour a
// painter sets where an edge crosses a pixel.
uint8_t mix(const Palette8& palette, uint8_t under, uint8_t over, int share, const TitleSceneLook& look) {
    if (share >= 255) return over;
    if (share <= 0) return under;
    const Rgb a = palette.entry[under], b = palette.entry[over];
    const int r = (a.r * (255 - share) + b.r * share) / 255, g = (a.g * (255 - share) + b.g * share) / 255,
              bl = (a.b * (255 - share) + b.b * share) / 255;
    uint8_t best = over;
    int best_distance = -1;
    for (Ramp ramp : {look.sky, look.stone, look.dark})
        for (int i = ramp.first; i < ramp.first + ramp.count; ++i) {
            const Rgb c = palette.entry[size_t(i)];
            const int d = 3 * (c.r - r) * (c.r - r) + 4 * (c.g - g) * (c.g - g) + 2 * (c.b - bl) * (c.b - bl);
            if (best_distance < 0 || d < best_distance) best = uint8_t(i), best_distance = d;
        }
    return best;
}

void draw_range(Canvas& canvas, const Palette8& palette, const TitleSceneLook& look, const Point* ridge,
                int count, RangeLight light) {
    const std::vector<Point> outline = closed_ridge(ridge, count, look.horizon + 2);
    Coverage shape;
    fill_outline(outline.data(), int(outline.size()), shape);
    int top = look.horizon;
    for (int i = 0; i < count; ++i) top = std::min(top, ridge[i].y);
    for (int y = top; y <= look.horizon; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(shape, x, y);
            if (c == 0) continue;
            const int depth = y - ridge_row(ridge, count, x);
            const int lit = lit_samples(ridge, count, look.horizon, x, y); // 0..4
            int level16 = 16 * light.shadow + 4 * (light.lit - light.shadow) * lit;
            if (depth < light.rim_depth)
                level16 += 4 * lit * light.rim * (light.rim_depth - std::max(0, depth)) / light.rim_depth;
            const int level = level16 + 16 * light.haze * (y - top) / std::max(1, look.horizon - top);
            const uint8_t ink = ramp_pixel(look.stone, level, x, y);
            pixel(canvas, x, y) = mix(palette, pixel(canvas, x, y), ink, c, look);
        }
}

// Each row of the sea mirrors the scene at its own small offset: still far out, broken nearer.
int ripple(int row_in_sea) {
    constexpr int SWAY[] = {0, 1, 1, 0, -1, 0, 2, 1, -1, -2, 0, 1, -1, 1, 2, 0, -2, -1, 1, 0, -1, 2, 0, -2};
    const int sway = SWAY[size_t(row_in_sea) % (sizeof SWAY / sizeof SWAY[0])];
    return sway * (row_in_sea + 6) / 14;
}

// Glints of the glow on the water: short strokes set by hand, widening and spreading towards the viewer.
constexpr struct {
    int x, y, length;
} GLINTS[] = {{154, 135, 7},  {163, 137, 5},  {149, 140, 9},  {166, 142, 6},  {157, 145, 11}, {140, 149, 8},
              {170, 150, 10}, {151, 154, 14}, {131, 158, 9},  {176, 158, 12}, {146, 163, 16}, {123, 168, 10},
              {168, 168, 18}, {139, 174, 20}, {183, 176, 13}, {112, 180, 12}, {155, 183, 24}, {128, 190, 17},
              {178, 191, 22}, {100, 194, 11}, {147, 197, 26}};

void draw_sea(Canvas& canvas, const TitleSceneLook& look) {
    RampSet ramps;
    ramps.ramp[0] = look.sky, ramps.ramp[1] = look.stone, ramps.ramp[2] = look.dark, ramps.count = 3;
    const int rows = SCREEN_HEIGHT - look.horizon;
    for (int y = look.horizon; y < SCREEN_HEIGHT; ++y) {
        const int row = y - look.horizon, mirrored = std::max(0, look.horizon - 1 - row);
        const int keep = 236 - 70 * row / rows; // the sea takes less of the sky the steeper one looks down
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const uint8_t seen = pixel(canvas, clamp_to(x + ripple(row), 0, SCREEN_WIDTH - 1), mirrored);
            pixel(canvas, x, y) = darken(ramps, seen, keep, x, y);
        }
    }
    for (const auto& glint : GLINTS)
        for (int k = 0; k < glint.length; ++k) {
            // Each stroke is brightest in its middle and thins to the sky's own colour at its ends.
            const int from_middle = std::abs(2 * k - glint.length + 1) * 16 / glint.length;
            const int level = ramp_top_level(look.sky) - from_middle * 6;
            put_clipped(canvas, glint.x + k, glint.y, ramp_pixel(look.sky, level, glint.x + k, glint.y));
        }
}

// A rock: near black, split into faces like the peaks, with a rim of light along its top where it
// faces the glow. Its outline runs from the lower edge up over its top (the ridge) and down again.
void draw_rock(Canvas& canvas, const Palette8& palette, const TitleSceneLook& look, const Point* outline,
               int count) {
    Coverage shape;
    fill_outline(outline, count, shape);
    const Point* ridge = outline + 1;
    const int ridge_count = count - 2;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        int top = -1;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const int c = cover(shape, x, y);
            if (c == 0) continue;
            if (top < 0 && c >= 128) top = y;
            const int depth = top < 0 ? 0 : y - top;
            const int lit = lit_samples(ridge, ridge_count, SCREEN_HEIGHT, x, y); // 0..4
            const int rim = depth < 3 ? (3 - depth) * 4 * lit : 0;
            const uint8_t ink = ramp_pixel(look.dark, 16 + 4 * lit + rim, x, y);
            pixel(canvas, x, y) = mix(palette, pixel(canvas, x, y), ink, c, look);
        }
    }
}

} // namespace

void draw_title_scene(Canvas& canvas, const Palette8& palette, const TitleSceneLook& look) {
    draw_range(canvas, palette, look, FAR_RIDGE, int(std::size(FAR_RIDGE)), FAR_LIGHT);
    draw_range(canvas, palette, look, LEFT_SHOULDER, int(std::size(LEFT_SHOULDER)), NEAR_LIGHT);
    draw_range(canvas, palette, look, RIGHT_SHOULDER, int(std::size(RIGHT_SHOULDER)), NEAR_LIGHT);
    draw_sea(canvas, look);
    draw_rock(canvas, palette, look, LEFT_ROCK, int(std::size(LEFT_ROCK)));
    draw_rock(canvas, palette, look, RIGHT_ROCK, int(std::size(RIGHT_ROCK)));
}
