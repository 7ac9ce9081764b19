// A sunset over rolling hills, drawn as a painter lays it out: a sky lit around a low sun, a far range
// of mountains in the evening haze, two rows of hills in front of it and a few trees, every outline set
// point by point. Integers only, so the bytes are the same on every machine.
#include "tools/make_data/pictures/scenery.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

int outline_at(const Outline& outline, int x) {
    int k = 0;
    while (k + 2 < outline.count && outline.points[k + 1][0] < x) ++k;
    const int x0 = outline.points[k][0], y0 = outline.points[k][1] * 16;
    const int x1 = outline.points[k + 1][0], y1 = outline.points[k + 1][1] * 16;
    int t = clamp_to((x - x0) * 512 / (x1 - x0), 0, 512);  // 0..512 along the segment
    if (outline.rounded) t = (16384 - cosine1024(t)) / 64; // ease in and out: 0..512
    return y0 + (y1 - y0) * t / 512;
}

namespace {

constexpr int SUN_X = 300, SUN_Y = 105, SUN_RADIUS = 10;

constexpr int FAR_RANGE[][2] = {{0, 114},   {14, 110},  {27, 112},  {44, 103},  {57, 106},  {70, 101},
                                {88, 97},   {101, 104}, {112, 101}, {131, 107}, {146, 104}, {163, 110},
                                {180, 106}, {197, 111}, {213, 107}, {228, 112}, {247, 106}, {262, 110},
                                {279, 108}, {291, 112}, {307, 114}, {319, 111}};
constexpr int MIDDLE_HILLS[][2] = {{0, 133},   {38, 124},  {84, 137},  {126, 128}, {170, 140},
                                   {216, 130}, {258, 139}, {298, 126}, {319, 131}};
constexpr int NEAR_HILLS[][2] = {{0, 156},   {46, 171},  {102, 150}, {160, 167},
                                 {204, 159}, {252, 177}, {294, 154}, {319, 160}};

// Long clouds across the sky: centre, half length, half height.
constexpr int CLOUDS[][4] = {{70, 16, 62, 2}, {250, 10, 58, 1}, {296, 44, 40, 2},
                             {22, 60, 34, 1}, {288, 84, 30, 1}, {170, 92, 44, 1}};

// The sky's level: dark red at the top, glowing towards the sun, clouds dark with lit lower edges.
int sky_level(int top, int x, int y) {
    const int dx = x - SUN_X, dy = (y - SUN_Y) * 5 / 2;
    const int reach = 190 * 190;
    const int glow = std::max(0, reach - (dx * dx + dy * dy)) * 256 / reach;
    int level = top * (18 + y * 36 / 118 + glow * glow / 256 * 34 / 256) / 100;
    for (const auto& c : CLOUDS) {
        const int cx = (x - c[0]) * 256 / c[2], cy = (y - c[1]) * 256 / (c[3] * 4);
        const int d = cx * cx / 256 + cy * cy / 256; // 256 at the cloud's edge
        if (d >= 256) continue;
        // A darker streak, thickest in its middle and thinning to its tips; its underside catches the
        // sun, more on the side towards it.
        const int body = (256 - d) * (256 - std::abs(cx) / 2) / 256;
        const int towards = clamp_to(128 + (x - c[0]) * 128 / std::max(1, SUN_X - c[0]), 64, 256);
        const int lit = clamp_to(cy, 0, 256); // from none at the streak's middle to all at its foot
        level +=
            top / 7 * body / 256 * towards / 256 * lit / 256 - level * 2 / 5 * body / 256 * (256 - lit) / 256;
    }
    const int sx = x - SUN_X, sy = y - SUN_Y, d2 = sx * sx + sy * sy;
    if (d2 > (SUN_RADIUS + 2) * (SUN_RADIUS + 2)) return level;
    const int inside = SUN_RADIUS * 256 - int(isqrt(uint32_t(d2) * 65536u));
    const int disc = clamp_to(inside + 128, 0, 256); // the disc's edge takes its share of the pixel
    return (level * (256 - disc) + top * 31 / 32 * disc) / 256;
}

// A layer of land: its outline, ramp, its level just under the crest and how fast it darkens below.
struct Layer {
    Outline outline;
    Ramp ramp;
    int crest_level, fall; // fall: levels lost per row below the crest
    int rim;               // the level of the sunlit rim along the crest
};

// The rim is brightest on crests near the sun and fades with the distance from it.
int rim_level(const Layer& layer, int x, int crest_level) {
    const int near = 256 - std::min(256, std::abs(x - SUN_X) * 256 / 200);
    return crest_level + (layer.rim - crest_level) * near / 256;
}

void paint_layer(Canvas& canvas, const Layer& layer) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int crest = outline_at(layer.outline, x);
        const int first = (crest + 8) / 16; // the first row the land covers at least half of
        // A mountain's faces turned to the sun catch its light below the crest; the hills are round
        // and lit along their crests only.
        const int slope = outline_at(layer.outline, x + 2) - outline_at(layer.outline, x - 2); // 1/16 row
        const int facing = layer.outline.rounded ? 0 : clamp_to(slope * (x < SUN_X ? 1 : -1), 0, 48);
        for (int y = std::max(first, 0); y < SCREEN_HEIGHT; ++y) {
            const int depth = y - first;
            int level = clamp_to(layer.crest_level - depth * layer.fall, layer.crest_level / 3, layer.rim);
            level += (layer.rim - layer.crest_level) * facing / 48 * std::max(0, 14 - depth) / 20;
            if (depth == 0) level = rim_level(layer, x, level);
            if (depth == 1) level = (level * 3 + rim_level(layer, x, level)) / 4;
            pixel(canvas, x, y) = ramp_pixel(layer.ramp, level, x, y);
        }
    }
}

// Hedgerows across the near hills, following the slopes: from x0 to x1, at d0 .. d1 rows below the
// crest.
constexpr int HEDGES[][4] = {{0, 74, 11, 19},    {28, 152, 31, 21}, {96, 214, 9, 15},
                             {150, 262, 25, 17}, {226, 319, 7, 27}, {258, 319, 38, 40}};

// A hedge is a row of bushes with a tuft above it every few pixels, thinning out at its ends; the low
// sun behind it casts its shadow a few rows down the slope towards the viewer.
void paint_hedge(Canvas& canvas, const Layer& near, const int* hedge, int index) {
    const int x0 = hedge[0], x1 = hedge[1], dark = near.crest_level / 3;
    for (int x = std::max(x0, 0); x <= std::min(x1, SCREEN_WIDTH - 1); ++x) {
        const int crest_row = (outline_at(near.outline, x) + 8) / 16;
        const int row = crest_row + hedge[2] + (hedge[3] - hedge[2]) * (x - x0) / (x1 - x0);
        const int from_end = std::min(x0 > 0 ? x - x0 : 99, x1 < SCREEN_WIDTH - 1 ? x1 - x : 99);
        const bool tuft = (x * 7 + index * 3) % 5 < 2 && from_end > 3;
        const int thick = from_end > 6 ? 2 : from_end > 2 ? 1 : (x & 1);
        for (int y = row - (tuft ? 1 : 0); y < row + thick + 3 && y < SCREEN_HEIGHT; ++y) {
            if (y <= crest_row + 1) continue;
            const bool bush = y < row + thick;
            const int shade = std::max(near.crest_level - (y - crest_row) * near.fall, dark) * 3 / 4;
            if (bush || from_end > 2) pixel(canvas, x, y) = ramp_pixel(near.ramp, bush ? dark : shade, x, y);
        }
    }
}

// Trees on the near hills: foot x, trunk height, crown half width and half height.
constexpr int TREES[][4] = {{86, 2, 5, 6},  {97, 3, 6, 8},  {107, 2, 4, 5},
                            {181, 2, 4, 4}, {284, 3, 3, 9}, {292, 2, 5, 6}};

// A tree as a dark round crown on a short trunk, its rim lit on the side towards the sun.
void paint_tree(Canvas& canvas, const Layer& near, const int* tree) {
    const int foot_x = tree[0], trunk = tree[1], rx = tree[2], ry = tree[3];
    const int foot_y = outline_at(near.outline, foot_x) / 16 + 2;
    const int cy = foot_y - trunk - ry, lit_side = foot_x < SUN_X ? 1 : -1;
    for (int y = cy - ry; y <= foot_y; ++y)
        for (int x = foot_x - rx; x <= foot_x + rx; ++x) {
            if (!on_screen(x, y)) continue;
            const int dx = x - foot_x, dy = y - cy;
            // Inside the crown's ellipse, in 1/256 of its radius squared.
            const int d = dx * dx * 256 / (rx * rx) + dy * dy * 256 / (ry * ry);
            const bool trunk_pixel = dx == 0 && y > cy;
            if (d > 256 && !trunk_pixel) continue;
            const bool rim = d <= 256 && d > 120 && dx * lit_side > 0 && dy <= ry / 2;
            const int level = rim ? near.rim : near.crest_level / 3;
            pixel(canvas, x, y) = ramp_pixel(near.ramp, level, x, y);
        }
}

} // namespace

void sunset_over_hills(Canvas& canvas, Ramp sky, Ramp haze, Ramp land) {
    const int top = ramp_top_level(sky);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixel(canvas, x, y) = ramp_pixel(sky, sky_level(top, x, y), x, y);
    const int hazy = ramp_top_level(haze), green = ramp_top_level(land);
    // The far range pales towards its foot, where the evening mist lies in the valleys; the hills in
    // front darken from their crests down.
    const Layer far = {
        {FAR_RANGE, int(std::size(FAR_RANGE)), false}, haze, hazy * 36 / 100, -3, hazy * 56 / 100};
    const Layer middle = {
        {MIDDLE_HILLS, int(std::size(MIDDLE_HILLS)), true}, land, green * 36 / 100, 3, green * 60 / 100};
    const Layer near = {
        {NEAR_HILLS, int(std::size(NEAR_HILLS)), true}, land, green * 28 / 100, 2, green * 46 / 100};
    paint_layer(canvas, far);
    paint_layer(canvas, middle);
    paint_layer(canvas, near);
    for (size_t h = 0; h < std::size(HEDGES); ++h) paint_hedge(canvas, near, HEDGES[h], int(h));
    for (const auto& tree : TREES) paint_tree(canvas, near, tree);
}
