// The pictures' own letterforms: capitals, digits and a few signs drawn on a grid of 5 x 7 cells, and
// narrow capitals on a grid of 4 x 9, laid out at a chosen cell size. Convex corners are cut on the diagonal
// and diagonal neighbours are joined, so the letters read as drawn, not as blocks; pixels are either in a
// letter or not, as in pixel art.
#pragma once

#include "tools/make_data/pictures/canvas.h"

constexpr int GLYPH_ROWS = 7;
constexpr int NARROW_GLYPH_ROWS = 9;

enum class LetterGrid {
    block,  // 5 x 7: capitals, digits, signs
    narrow, // 4 x 9: tall narrow capitals and a few signs
};

struct BlockStyle {
    int cell;        // pixels per grid cell, across
    int cell_height; // ... and down (tall cells give the narrow letters of many logos)
    int spacing = 1; // empty cells between letters
    int slant = 0;   // columns of lean per row of height, in 1/16 (an italic look)
    int chamfer = 8; // how much of a corner cell is cut, in 1/16 of the cell
    int weight = 0;  // extra pixels on the right of every upright stroke (a bolder letter)
    LetterGrid grid = LetterGrid::block;
    // A slant drawn as a pen draws it: each pixel covered by the share of the slanted letter over it, so
    // a stem runs as one smooth diagonal instead of stepping sideways every few rows.
    bool smooth_slant = false;
};

// Height in pixels of a line of letters in the style.
int block_text_height(const BlockStyle& style);

// Width in pixels of the text; lower-case letters are drawn as capitals, unknown signs as a space.
int block_text_width(const BlockStyle& style, const char* text);
// Sets the coverage of the letters (255 inside; less at a smooth slant's edges), the top of the letters at
// row top, starting at column x.
void draw_block_text(const BlockStyle& style, const char* text, int x, int top, Coverage& mask);
// The same, centred on column centre_x.
void draw_block_text_centred(const BlockStyle& style, const char* text, int centre_x, int top,
                             Coverage& mask);
