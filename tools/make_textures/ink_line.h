// Lines of TrueType lettering rasterised to a one-bit ink mask and fitted into a box of texels.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

// The side of the square canvas that fit_line places a line on.
constexpr int PLACED_SIDE = 64;

// Ink (1) or paper (0) per pixel, row-major.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;
};

// Inclusive bounds of the ink in a mask; empty when the mask holds no ink.
struct InkBox {
    bool empty = true;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a line's ink must go: its top and bottom rows exactly; its columns either exactly (exact_columns)
// or centred between left and right.
struct LineTarget {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 63;
    bool exact_columns = false;
};

// How a line is set: the face and its horizontal squeeze (1 = as designed).
struct LineStyle {
    FT_Face face = nullptr;
    double condense = 1.0;
};

InkBox ink_bounds(const InkMask& mask);

// Rasterises the text at a size of em_x by em_y pixels, coverage thresholded at one half.
InkMask render_line(const LineStyle& style, const std::u32string& text, double em_x, double em_y);

// Finds the size at which the text's ink spans exactly the target rows (and columns, if asked for) and
// returns the mask moved to its place on a PLACED_SIDE square. Fails when no size fits or the face lacks
// one of the characters.
bool fit_line(const LineStyle& style, const std::u32string& text, const LineTarget& target, InkMask& placed);
