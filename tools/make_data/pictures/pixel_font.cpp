// The letter grid and its rasterisation with cut corners.
#include "tools/make_data/pictures/pixel_font.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws text from small grids of cells into a coverage mask. For each character the text functions
// look up a glyph, draw it and step right by its width. A glyph is drawn pixel by pixel, either
// with one test at the pixel's centre or, for a smooth slant, with sixteen samples that give
// partial coverage. Both ways end in the same test of a point against its cell and the
// neighbouring cells, which is where corners are cut or filled. The measuring functions read the
// same tables and style, so centring follows the drawn shapes.
struct Glyph {
    char sign;
    // The wide table lists fewer rows than this array holds; the pointers left over are null, and
    // filled() depends on that to treat those rows as empty.
    const char* rows[NARROW_GLYPH_ROWS]; // '#' a filled cell; every row of a glyph has the same width
};

// clang-format off
constexpr Glyph GLYPHS[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"###", " # ", " # ", " # ", " # ", " # ", "###"}},
    {'J', {"    #", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", " # # ", "  #  ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {" # ", "## ", " # ", " # ", " # ", " # ", "###"}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'-', {"    ", "    ", "    ", "####", "    ", "    ", "    "}},
    {'.', {" ", " ", " ", " ", " ", " ", "#"}},
    {',', {"  ", "  ", "  ", "  ", "  ", " #", "# "}},
    {'!', {"#", "#", "#", "#", "#", " ", "#"}},
    {'\'', {"#", "#", " ", " ", " ", " ", " "}},
    {' ', {"   ", "   ", "   ", "   ", "   ", "   ", "   "}},
};
// The narrow capitals: round shoulders, straight sides, one cell wide strokes.
constexpr Glyph NARROW_GLYPHS[] = {
    {'A', {".##.", "#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "#..#"}},
    {'B', {"###.", "#..#", "#..#", "#..#", "###.", "#..#", "#..#", "#..#", "###."}},
    {'C', {".##.", "#..#", "#...", "#...", "#...", "#...", "#...", "#..#", ".##."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "#...", "#...", "###.", "#...", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "#...", "###.", "#...", "#...", "#...", "#..."}},
    {'G', {".##.", "#..#", "#...", "#...", "#.##", "#..#", "#..#", "#..#", ".###"}},
    {'H', {"#..#", "#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "#..#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"...#", "...#", "...#", "...#", "...#", "...#", "#..#", "#..#", ".##."}},
    {'K', {"#..#", "#..#", "#.#.", "#.#.", "##..", "#.#.", "#.#.", "#..#", "#..#"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "#..#", "#..#", "###.", "#...", "#...", "#...", "#..."}},
    {'Q', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "##.#", "#.#.", ".#.#"}},
    {'R', {"###.", "#..#", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#", "#..#"}},
    {'S', {".##.", "#..#", "#...", "#...", ".##.", "...#", "...#", "#..#", ".##."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", ".#.#.", "..#..", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#..#", "#..#", "#..#", ".##.", ".##.", ".##.", "#..#", "#..#", "#..#"}},
    {'Y', {"#...#", "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"####", "...#", "...#", "..#.", ".##.", ".#..", "#...", "#...", "####"}},
    {'-', {"...", "...", "...", "...", "###", "...", "...", "...", "..."}},
    {'.', {".", ".", ".", ".", ".", ".", ".", ".", "#"}},
    {'!', {"#", "#", "#", "#", "#", "#", ".", ".", "#"}},
    {' ', {"..", "..", "..", "..", "..", "..", "..", "..", ".."}},
};
// clang-format on

int grid_rows(LetterGrid grid) {
    return grid == LetterGrid::narrow ? NARROW_GLYPH_ROWS : GLYPH_ROWS;
}

// Linear search that falls back to the last entry, so the space must stay at the end of both
// tables. A sign without a glyph thus becomes a gap instead of an error.
template <size_t N> const Glyph& find_glyph(const Glyph (&glyphs)[N], char sign) {
    for (const Glyph& g : glyphs)
        if (g.sign == sign) return g;
    return glyphs[N - 1]; // the space
}

// Lower case is folded to capitals because the tables hold no small letters. The narrow table has
// no digits, comma or apostrophe, so a '4' there comes out as a blank two cells wide.
const Glyph& glyph_of(LetterGrid grid, char sign) {
    if (sign >= 'a' && sign <= 'z') sign = char(sign - 'a' + 'A');
    return grid == LetterGrid::narrow ? find_glyph(NARROW_GLYPHS, sign) : find_glyph(GLYPHS, sign);
}

// Measures the first row only, which is enough as long as all rows of a glyph are equally long.
int glyph_width(const Glyph& g) {
    return int(std::strlen(g.rows[0]));
}

// Cells outside the grid count as empty, so callers may ask for neighbours at column -1 or past
// the last row. The row range is checked before the pointer is read, and the pointer before the
// width limits the column.
bool filled(const Glyph& g, int col, int row) {
    if (row < 0 || row >= NARROW_GLYPH_ROWS || g.rows[row] == nullptr || col < 0 || col >= glyph_width(g))
        return false;
    return g.rows[row][col] == '#';
}

// Whether the point (u, v) of cell (col, row), both in 1/16 of a cell, lies in the letter: a filled
// cell loses the corners where both neighbours beside it and the one across the corner are empty (a
// diagonal stroke keeps its corners), an empty cell gains the corners where both beside it are filled.
bool inside_glyph(const Glyph& g, int col, int row, int u, int v, int chamfer, bool italic = false) {
    // Choose the quarter of the cell the point lies in; only that quarter's corner and the
    // neighbours touching it matter.
    const bool left = u < 8, top = v < 8;
    // An italic pen rounds the corners it turns through (upper left, lower right) and keeps the others
    // sharp, so the letters lean by their shape as well as by their slant.
    if (italic) chamfer = left == top ? std::min(16, chamfer * 3 / 2) : chamfer / 3;
    // Distance to the nearer side, 0 to 7: u = 3 gives 3 and u = 15 gives 0.
    const int du = left ? u : 15 - u;
    const int dv = top ? v : 15 - v;
    // The two distances add up along a 45-degree line. With a chamfer of 6, distances 2 and 3 fall
    // in the corner, while 3 and 3 do not. The largest sum is 14, so a chamfer of 15 or more takes
    // the whole quarter.
    const bool near_corner = du + dv < chamfer;
    const bool side_x = filled(g, left ? col - 1 : col + 1, row);
    const bool side_y = filled(g, col, top ? row - 1 : row + 1);
    const bool diagonal = filled(g, left ? col - 1 : col + 1, top ? row - 1 : row + 1);
    if (filled(g, col, row)) return !(near_corner && !side_x && !side_y && !diagonal);
    return near_corner && side_x && side_y;
}

// Tests one point, the pixel's centre. Columns outside the letter are refused first: division
// rounds towards zero, so px = -1 would otherwise land in column 0. The row is not checked here,
// as draw_glyph keeps it within the text height.
bool glyph_pixel(const BlockStyle& style, const Glyph& g, int px, int py) {
    if (px < 0 || px >= glyph_width(g) * style.cell) return false;
    // The pixel's centre in 1/16 of a cell.
    const int gx = (px * 16 + 8) / style.cell;
    // With a cell height of 3, py = 4 gives (64 + 8) / 3 = 24, which is row 1 at offset 8, the
    // middle of the cell.
    const int gy = (py * 16 + 8) / style.cell_height;
    return inside_glyph(g, gx / 16, gy / 16, gx % 16, gy % 16, style.chamfer);
}

// The share (0..16) of 4 x 4 samples over the pixel that lie in the slanted letter. Positions are in
// 1/4 pixel; each sample is moved back by the lean at its own height, so the lean grows smoothly.
int smooth_cover(const BlockStyle& style, const Glyph& g, int px, int py, int height) {
    int inside = 0;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) {
            // The lean is zero at the bottom and grows upwards. For a height of 14 and a slant of
            // 4, the top sample row moves by 54 * 4 / 16 = 13 quarter pixels, a little over three
            // pixels.
            const int sy = 4 * py + k, lean = (4 * height - 2 - sy) * style.slant / 16;
            const int sx = 4 * px + j - lean;
            bool in = false;
            // Weight thickens strokes by laying copies of the letter side by side, each one pixel
            // (four quarter pixels) further right. The loop ends at the first copy hit, so a
            // sample counts once however many copies overlap.
            for (int w = 0; w <= style.weight && !in; ++w) {
                const int gx = sx - 4 * w;
                // Negative positions must be dropped before the division below, which would round
                // those just left of the letter into column 0.
                if (gx < 0 || gx >= 4 * glyph_width(g) * style.cell) continue;
                // The sample's centre in 1/16 of a cell. With a cell of 4, gx = 21 gives (336 + 8)
                // / 16 = 21, which is column 1 at offset 5.
                const int cx = (gx * 16 + 8) / (4 * style.cell), cy = (sy * 16 + 8) / (4 * style.cell_height);
                in = inside_glyph(g, cx / 16, cy / 16, cx % 16, cy % 16, style.chamfer, true);
            }
            inside += in ? 1 : 0;
        }
    return inside;
}

// Here x is the letter's left edge at its bottom row; higher rows shift right for a positive
// slant. Pixels off the screen are skipped one by one, so a letter may be partly outside.
void draw_glyph(const BlockStyle& style, const Glyph& g, int x, int top, Coverage& mask) {
    const int height = block_text_height(style);
    const int width = glyph_width(g) * style.cell + style.weight;
    // Extra columns on the right for the leaning top. In the smooth case px is a screen column
    // with the lean already in it, so the loop has to run further. The plain case adds the lean to
    // x afterwards and needs none.
    const int reach = style.smooth_slant ? height * style.slant / 16 + 1 : 0;
    for (int py = 0; py < height; ++py) {
        // Whole pixels per row: at height 14 and slant 4 the top row moves by 13 * 4 / 16 = 3 and
        // the bottom row by 0, so the edge steps once every four rows.
        const int lean = (height - 1 - py) * style.slant / 16;
        for (int px = 0; px < width + reach; ++px) {
            const int sy = top + py;
            if (style.smooth_slant) {
                const int share = smooth_cover(style, g, px, py, height);
                if (share > 0 && on_screen(x + px, sy)) {
                    uint8_t& c = cover(mask, x + px, sy);
                    // Keeps the larger value, so the faint edge of one letter cannot weaken a
                    // neighbour it leans over. A share of 8 becomes 127 and 16 becomes 255.
                    c = uint8_t(std::max(int(c), share * 255 / 16));
                }
                continue;
            }
            if (px >= width) continue;
            bool in = false;
            // The same thickening as in smooth_cover, in whole pixels. px - k may fall outside the
            // letter, which glyph_pixel answers with false.
            for (int k = 0; k <= style.weight && !in; ++k) in = glyph_pixel(style, g, px - k, py);
            const int sx = x + px + lean;
            if (in && on_screen(sx, sy)) cover(mask, sx, sy) = 255;
        }
    }
}

} // namespace

// Slant and weight act sideways only, so the height depends on the grid and the cell height alone.
int block_text_height(const BlockStyle& style) {
    return grid_rows(style.grid) * style.cell_height;
}

// Spacing is counted in cells and only between letters, while weight and lean are added once for
// the whole text. In the wide grid "HI" with spacing 1, cell 4, weight 1 and no slant takes (5 + 1
// + 3) * 4 + 1 = 37 pixels. An empty text still yields the weight and the lean.
int block_text_width(const BlockStyle& style, const char* text) {
    int cells = 0;
    for (const char* p = text; *p; ++p)
        cells += glyph_width(glyph_of(style.grid, *p)) + (p[1] ? style.spacing : 0);
    return cells * style.cell + style.weight + block_text_height(style) * style.slant / 16;
}

// Each letter advances by its own width plus the spacing. Weight and lean are left out of the
// step, so bold or slanted letters reach into the gap, or over the next letter if the gap is
// small.
void draw_block_text(const BlockStyle& style, const char* text, int x, int top, Coverage& mask) {
    for (const char* p = text; *p; ++p) {
        const Glyph& g = glyph_of(style.grid, *p);
        draw_glyph(style, g, x, top, mask);
        x += (glyph_width(g) + style.spacing) * style.cell;
    }
}

// The width includes the lean, so slanted text is centred by its full extent. A width of 37 around
// column 320 starts at 320 - 18 = 302.
void draw_block_text_centred(const BlockStyle& style, const char* text, int centre_x, int top,
                             Coverage& mask) {
    draw_block_text(style, text, centre_x - block_text_width(style, text) / 2, top, mask);
}
