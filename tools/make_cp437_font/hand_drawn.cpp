// Box drawing on the 8 x 16 cell. A single line runs through the cell centre, column 3 or row 7, from edge
// to edge of the cell, so that it meets the line of the neighbour cell. A double line is two lines one
// pixel either side of the centre (columns 2 and 4, rows 6 and 8). Drawn so, the lines are then widened
// across to the two-pixel verticals of the letters (see draw_box). Shades are dither patterns whose
// periods divide the cell, so that they tile without seams. A few letters and digits are drawn here too.
#include "tools/make_cp437_font/hand_drawn.h"

#include <cmath>

namespace {

enum Style : int { NONE = 0, SINGLE = 1, DOUBLE = 2 };

// The style of each of the four arms that leave the centre.
struct Arms {
    Style up;
    Style down;
    Style left;
    Style right;
};

constexpr int CENTRE_COLUMN = 3;
constexpr int CENTRE_ROW = 7;
constexpr int DOUBLE_OFFSET = 1;
constexpr int LAST_COLUMN = CELL_WIDTH - 1;
constexpr int LAST_ROW = CELL_HEIGHT - 1;

// Arms of 0xB3..0xDA, in code order.
constexpr Arms BOX_ARMS[] = {
    {SINGLE, SINGLE, NONE, NONE},     // B3 │
    {SINGLE, SINGLE, SINGLE, NONE},   // B4 ┤
    {SINGLE, SINGLE, DOUBLE, NONE},   // B5 ╡
    {DOUBLE, DOUBLE, SINGLE, NONE},   // B6 ╢
    {NONE, DOUBLE, SINGLE, NONE},     // B7 ╖
    {NONE, SINGLE, DOUBLE, NONE},     // B8 ╕
    {DOUBLE, DOUBLE, DOUBLE, NONE},   // B9 ╣
    {DOUBLE, DOUBLE, NONE, NONE},     // BA ║
    {NONE, DOUBLE, DOUBLE, NONE},     // BB ╗
    {DOUBLE, NONE, DOUBLE, NONE},     // BC ╝
    {DOUBLE, NONE, SINGLE, NONE},     // BD ╜
    {SINGLE, NONE, DOUBLE, NONE},     // BE ╛
    {NONE, SINGLE, SINGLE, NONE},     // BF ┐
    {SINGLE, NONE, NONE, SINGLE},     // C0 └
    {SINGLE, NONE, SINGLE, SINGLE},   // C1 ┴
    {NONE, SINGLE, SINGLE, SINGLE},   // C2 ┬
    {SINGLE, SINGLE, NONE, SINGLE},   // C3 ├
    {NONE, NONE, SINGLE, SINGLE},     // C4 ─
    {SINGLE, SINGLE, SINGLE, SINGLE}, // C5 ┼
    {SINGLE, SINGLE, NONE, DOUBLE},   // C6 ╞
    {DOUBLE, DOUBLE, NONE, SINGLE},   // C7 ╟
    {DOUBLE, NONE, NONE, DOUBLE},     // C8 ╚
    {NONE, DOUBLE, NONE, DOUBLE},     // C9 ╔
    {DOUBLE, NONE, DOUBLE, DOUBLE},   // CA ╩
    {NONE, DOUBLE, DOUBLE, DOUBLE},   // CB ╦
    {DOUBLE, DOUBLE, NONE, DOUBLE},   // CC ╠
    {NONE, NONE, DOUBLE, DOUBLE},     // CD ═
    {DOUBLE, DOUBLE, DOUBLE, DOUBLE}, // CE ╬
    {SINGLE, NONE, DOUBLE, DOUBLE},   // CF ╧
    {DOUBLE, NONE, SINGLE, SINGLE},   // D0 ╨
    {NONE, SINGLE, DOUBLE, DOUBLE},   // D1 ╤
    {NONE, DOUBLE, SINGLE, SINGLE},   // D2 ╥
    {DOUBLE, NONE, NONE, SINGLE},     // D3 ╙
    {SINGLE, NONE, NONE, DOUBLE},     // D4 ╘
    {NONE, SINGLE, NONE, DOUBLE},     // D5 ╒
    {NONE, DOUBLE, NONE, SINGLE},     // D6 ╓
    {DOUBLE, DOUBLE, SINGLE, SINGLE}, // D7 ╫
    {SINGLE, SINGLE, DOUBLE, DOUBLE}, // D8 ╪
    {SINGLE, NONE, SINGLE, NONE},     // D9 ┘
    {NONE, SINGLE, NONE, SINGLE},     // DA ┌
};
constexpr int FIRST_BOX_CODE = 0xB3;
constexpr int LAST_BOX_CODE = 0xDA;

void vertical(Cell& cell, int column, int from_row, int to_row) {
    for (int y = from_row; y <= to_row; ++y) cell.pixel[y][column] = true;
}
void horizontal(Cell& cell, int row, int from_column, int to_column) {
    for (int x = from_column; x <= to_column; ++x) cell.pixel[row][x] = true;
}

// Lines that only meet singly: each arm runs from its edge to the centre pixel.
void draw_single_lines(const Arms& arms, Cell& cell) {
    if (arms.up) vertical(cell, CENTRE_COLUMN, 0, CENTRE_ROW);
    if (arms.down) vertical(cell, CENTRE_COLUMN, CENTRE_ROW, LAST_ROW);
    if (arms.left) horizontal(cell, CENTRE_ROW, 0, CENTRE_COLUMN);
    if (arms.right) horizontal(cell, CENTRE_ROW, CENTRE_COLUMN, LAST_COLUMN);
}

// Double lines alone: each arm is a band three pixels wide around its centre line, and the double line
// is the outline of the union of the bands. That closes corners and T-junctions and leaves the inside of
// a crossing open, as the characters show it. Pixels beyond the cell edge count as the band going on.
bool in_double_bands(const Arms& arms, int x, int y) {
    bool in_column_band = x >= CENTRE_COLUMN - DOUBLE_OFFSET && x <= CENTRE_COLUMN + DOUBLE_OFFSET;
    bool in_row_band = y >= CENTRE_ROW - DOUBLE_OFFSET && y <= CENTRE_ROW + DOUBLE_OFFSET;
    return (arms.up && in_column_band && y <= CENTRE_ROW + DOUBLE_OFFSET) ||
           (arms.down && in_column_band && y >= CENTRE_ROW - DOUBLE_OFFSET) ||
           (arms.left && in_row_band && x <= CENTRE_COLUMN + DOUBLE_OFFSET) ||
           (arms.right && in_row_band && x >= CENTRE_COLUMN - DOUBLE_OFFSET);
}

void draw_double_lines(const Arms& arms, Cell& cell) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            if (!in_double_bands(arms, x, y)) continue;
            bool on_outline = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    on_outline = on_outline || !in_double_bands(arms, x + dx, y + dy);
            }
            cell.pixel[y][x] = on_outline;
        }
    }
}

// Mixed junctions, one direction double (d) and the other single (s), worked out once for an axis in
// general: coordinates "along" an axis run with its lines, "across" perpendicular to them.
struct Axis {
    Style before; // the arm towards the lower coordinate (up or left)
    Style after;  // the arm towards the higher coordinate (down or right)
    int centre;   // the coordinate of the axis's own single line, across it
    int last;     // the highest coordinate along it
};

bool through(const Axis& axis) {
    return axis.before != NONE && axis.after != NONE;
}

// Along-coordinate ranges of the lines of each axis.
struct Span {
    int from;
    int to;
};

// The double lines of axis d run along it up to the single line of s, or right through if d goes through.
Span double_span(const Axis& d, const Axis& s) {
    if (through(d)) return {0, d.last};
    return d.before ? Span{0, s.centre} : Span{s.centre, d.last};
}

// The single line of s: right through if s goes through; else from its edge to the double line of d,
// the near one where d goes through (a T onto the side of a double line), the far one where d ends here
// (a corner, which the single line closes).
Span single_span(const Axis& s, const Axis& d) {
    if (through(s)) return {0, s.last};
    bool to_far = !through(d);
    if (s.before) return {0, d.centre + (to_far ? DOUBLE_OFFSET : -DOUBLE_OFFSET)};
    return {d.centre + (to_far ? -DOUBLE_OFFSET : DOUBLE_OFFSET), s.last};
}

void draw_mixed_lines(const Arms& arms, Cell& cell) {
    Axis vertical_axis{arms.up, arms.down, CENTRE_COLUMN, LAST_ROW};
    Axis horizontal_axis{arms.left, arms.right, CENTRE_ROW, LAST_COLUMN};
    if (arms.up == DOUBLE || arms.down == DOUBLE) {
        Span d = double_span(vertical_axis, horizontal_axis);
        vertical(cell, CENTRE_COLUMN - DOUBLE_OFFSET, d.from, d.to);
        vertical(cell, CENTRE_COLUMN + DOUBLE_OFFSET, d.from, d.to);
        Span s = single_span(horizontal_axis, vertical_axis);
        horizontal(cell, CENTRE_ROW, s.from, s.to);
    } else {
        Span d = double_span(horizontal_axis, vertical_axis);
        horizontal(cell, CENTRE_ROW - DOUBLE_OFFSET, d.from, d.to);
        horizontal(cell, CENTRE_ROW + DOUBLE_OFFSET, d.from, d.to);
        Span s = single_span(vertical_axis, horizontal_axis);
        vertical(cell, CENTRE_COLUMN, s.from, s.to);
    }
}

void draw_box_lines(const Arms& arms, Cell& cell) {
    bool any_single = arms.up == SINGLE || arms.down == SINGLE || arms.left == SINGLE || arms.right == SINGLE;
    bool any_double = arms.up == DOUBLE || arms.down == DOUBLE || arms.left == DOUBLE || arms.right == DOUBLE;
    if (any_single && any_double) {
        draw_mixed_lines(arms, cell);
    } else if (any_double) {
        draw_double_lines(arms, cell);
    } else {
        draw_single_lines(arms, cell);
    }
}

// The lines are worked out one pixel wide and then widened across: the screen column x shows the drawn
// column WIDE_COLUMN_SOURCE[x], so that every vertical line is two pixels wide (the single line columns
// 3-4, the double lines 1-2 and 5-6) while horizontal lines still run from edge to edge.
constexpr int WIDE_COLUMN_SOURCE[CELL_WIDTH] = {0, 2, 2, 3, 3, 4, 4, 5};

void draw_box(const Arms& arms, Cell& cell) {
    Cell thin;
    draw_box_lines(arms, thin);
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) cell.pixel[y][x] = thin.pixel[y][WIDE_COLUMN_SOURCE[x]];
    }
}

// Light, medium and dark shade: a quarter, half and three quarters of the pixels, in patterns of period
// 4 x 2 (light and dark, staggered by two columns from row to row) and 2 x 2 (medium, a checkerboard).
bool light_shade(int x, int y) {
    return x % 4 == (y % 2) * 2;
}
bool medium_shade(int x, int y) {
    return (x + y) % 2 == 0;
}
bool dark_shade(int x, int y) {
    return !light_shade(x + 2, y);
}

void fill(Cell& cell, bool (*pattern)(int x, int y)) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) cell.pixel[y][x] = pattern(x, y);
    }
}

void fill_rect(Cell& cell, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) horizontal(cell, y, left, right);
}

// A ring of radius 3 around the middle of the cell: six pixels across and six rows high, symmetric.
void draw_ring(Cell& cell) {
    constexpr double RADIUS = 3.0;
    constexpr double CENTRE_X = (CELL_WIDTH - 1) / 2.0;
    constexpr double CENTRE_Y = (CELL_HEIGHT - 1) / 2.0;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            cell.pixel[y][x] = std::fabs(std::hypot(x - CENTRE_X, y - CENTRE_Y) - RADIUS) < 0.5;
        }
    }
}

// The drawn letters and digits, one string a row from the cap-height row down to the baseline row ('#' ink).
struct DrawnLetter {
    int code;
    int top_row;
    const char* rows[10];
};

constexpr DrawnLetter DRAWN_LETTERS[] = {
    {'M',
     2,
     {".##...##", ".###.###", ".#######", ".##.#.##", ".##.#.##", ".##...##", ".##...##", ".##...##",
      ".##...##", ".##...##"}},
    {'W',
     2,
     {".##...##", ".##...##", ".##...##", ".##...##", ".##...##", ".##.#.##", ".##.#.##", ".#######",
      ".###.###", ".##...##"}},
    {'N',
     2,
     {".##...##", ".###..##", ".###..##", ".####.##", ".##.####", ".##..###", ".##..###", ".##...##",
      ".##...##", ".##...##"}},
    {'0',
     2,
     {"..#####.", ".##...##", ".##...##", ".##..###", ".##.#.##", ".##.#.##", ".###..##", ".##...##",
      ".##...##", "..#####."}},
    {'6',
     2,
     {"...#####", "..##....", ".##.....", ".##.....", ".######.", ".###..##", ".##...##", ".##...##",
      "..##..##", "...####."}},
    {'9',
     2,
     {"..#####.", ".##...##", ".##...##", ".##...##", "..######", "......##", "......##", ".....##.",
      "....##..", ".####..."}},
    {'m',
     4,
     {"#######.", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##"}},
    {'w',
     4,
     {"##....##", "##....##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "########", ".##..##."}},
};

void draw_letter(int code, Cell& cell) {
    for (const DrawnLetter& letter : DRAWN_LETTERS) {
        if (letter.code != code) continue;
        for (int row = 0; row < 10 && letter.rows[row] != nullptr; ++row) {
            for (int x = 0; x < CELL_WIDTH; ++x)
                cell.pixel[letter.top_row + row][x] = letter.rows[row][x] == '#';
        }
    }
}

} // namespace

void draw_by_hand(int code, Cell& cell) {
    if (code >= FIRST_BOX_CODE && code <= LAST_BOX_CODE) {
        draw_box(BOX_ARMS[code - FIRST_BOX_CODE], cell);
        return;
    }
    constexpr int HALF_WIDTH = CELL_WIDTH / 2;
    constexpr int HALF_HEIGHT = CELL_HEIGHT / 2;
    if (is_drawn_letter(code)) {
        draw_letter(code, cell);
        return;
    }
    switch (code) {
    case WHITE_CIRCLE_CODE:
        draw_ring(cell);
        break;
    case 0xB0:
        fill(cell, light_shade);
        break;
    case 0xB1:
        fill(cell, medium_shade);
        break;
    case 0xB2:
        fill(cell, dark_shade);
        break;
    case 0xDB:
        fill_rect(cell, 0, 0, LAST_COLUMN, LAST_ROW);
        break;
    case 0xDC:
        fill_rect(cell, 0, HALF_HEIGHT, LAST_COLUMN, LAST_ROW);
        break;
    case 0xDD:
        fill_rect(cell, 0, 0, HALF_WIDTH - 1, LAST_ROW);
        break;
    case 0xDE:
        fill_rect(cell, HALF_WIDTH, 0, LAST_COLUMN, LAST_ROW);
        break;
    case 0xDF:
        fill_rect(cell, 0, 0, LAST_COLUMN, HALF_HEIGHT - 1);
        break;
    default:
        break;
    }
}
