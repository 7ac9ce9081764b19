// Each letter is a few polygons on a 44 x 49 design grid, added or cut, scaled to the style's height and
// sampled 4 x 4 times a pixel; a pixel is ink when at least half its samples are.
#include "tools/make_data/pictures/logo_letters.h"

#include <initializer_list>

namespace {

constexpr int GRID_WIDTH = 44;
constexpr int GRID_HEIGHT = 49;
constexpr int CORNER_CUT = 6; // the 45-degree cut of a letter's upper left and lower right corners

struct Point {
    int x, y;
};

struct Polygon {
    bool cut; // false: ink is added inside; true: ink is removed inside
    std::initializer_list<Point> points;
};

struct LogoLetter {
    char sign;
    std::initializer_list<Polygon> parts;
};

// clang-format off
const LogoLetter LETTERS[] = {
    {'V', {{false, {{0, 0}, {12, 0}, {22, 35}, {32, 0}, {44, 0}, {28, 49}, {16, 49}}}}},
    {'E', {{false, {{0, 0}, {44, 0}, {44, 9}, {12, 9}, {12, 20}, {36, 20}, {36, 29}, {12, 29}, {12, 40},
                    {44, 40}, {44, 49}, {0, 49}}}}},
    {'K', {{false, {{0, 0}, {12, 0}, {12, 18}, {30, 0}, {45, 0}, {21, 23}, {45, 49}, {30, 49}, {12, 29},
                    {12, 49}, {0, 49}}}}},
    {'4', {{false, {{24, 0}, {38, 0}, {38, 31}, {44, 31}, {44, 40}, {38, 40}, {38, 49}, {26, 49}, {26, 40},
                    {0, 40}, {0, 30}}},
           {true, {{26, 15}, {26, 31}, {13, 31}}}}},
    {'2', {{false, {{0, 0}, {38, 0}, {44, 6}, {44, 22}, {17, 40}, {44, 40}, {44, 49}, {0, 49}, {0, 39},
                    {32, 18}, {32, 9}, {0, 9}}}}},
};
// clang-format on

const LogoLetter* find_letter(char sign) {
    for (const LogoLetter& letter : LETTERS)
        if (letter.sign == sign) return &letter;
    return nullptr;
}

// Even-odd test of the point (x, y), in 1/64 of a grid unit, against the polygon.
bool inside(const Polygon& polygon, long x, long y) {
    bool in = false;
    const Point* points = polygon.points.begin();
    const size_t n = polygon.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const long xi = points[i].x * 64L, yi = points[i].y * 64L;
        const long xj = points[j].x * 64L, yj = points[j].y * 64L;
        if ((yi > y) == (yj > y)) continue;
        // The edge crosses the row y; it counts when it lies right of x.
        if (((x - xi) * (yj - yi) < (xj - xi) * (y - yi)) == (yj > yi)) in = !in;
    }
    return in;
}

bool letter_ink(const LogoLetter& letter, long x, long y) {
    if (x < 0 || y < 0 || x >= GRID_WIDTH * 64L + 64 || y >= GRID_HEIGHT * 64L) return false;
    if (x + y < CORNER_CUT * 64L) return false;
    if ((GRID_WIDTH * 64L - x) + (GRID_HEIGHT * 64L - y) < CORNER_CUT * 64L) return false;
    bool ink = false;
    for (const Polygon& part : letter.parts) {
        if (!inside(part, x, y)) continue;
        ink = !part.cut;
        if (part.cut) return false;
    }
    return ink;
}

int letter_width(const LogoStyle& style) {
    return (GRID_WIDTH * style.height + GRID_HEIGHT / 2) / GRID_HEIGHT;
}

} // namespace

int logo_word_width(const LogoStyle& style, const char* word) {
    int width = 0;
    for (const char* p = word; *p; ++p) width += letter_width(style) + (p[1] ? style.gap : 0);
    return width + (style.height - 1) * style.lean16 / 16;
}

void draw_logo_word(const LogoStyle& style, const char* word, int centre_x, int top, Coverage& mask) {
    const int left = centre_x - logo_word_width(style, word) / 2;
    const int step = letter_width(style) + style.gap;
    const int span = letter_width(style) + 2;
    for (int py = 0; py < style.height; ++py) {
        if (style.slit_top >= 0 && py >= style.slit_top && py < style.slit_top + style.slit_rows) continue;
        for (int i = 0; word[i]; ++i) {
            const LogoLetter* letter = find_letter(word[i]);
            if (letter == nullptr) continue;
            for (int px = -2; px < span + style.height * style.lean16 / 16; ++px) {
                int samples = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // The sample in 1/64 of a pixel, leaned back by its height above the bottom row.
                        const long y64 = py * 64L + sy * 16 + 8;
                        const long x64 =
                            px * 64L + sx * 16 + 8 - (style.height * 64L - y64) * style.lean16 / 16;
                        samples += letter_ink(*letter, x64 * GRID_HEIGHT / style.height,
                                              y64 * GRID_HEIGHT / style.height)
                                       ? 1
                                       : 0;
                    }
                const int sx = left + i * step + px, sy = top + py;
                if (samples >= 8 && on_screen(sx, sy)) cover(mask, sx, sy) = 255;
            }
        }
    }
}
