// The characters drawn as exact pixels instead of taken from the outline font: the shades, box-drawing
// characters and blocks (0xB0..0xDF), so that lines and patterns join seamlessly across neighbouring
// cells, and the white circle (0x09), which the hinted outline renders lopsided at this size.
#pragma once

#include "tools/make_cp437_font/cell.h"

constexpr int FIRST_BLOCK_GRAPHICS_CODE = 0xB0;
constexpr int LAST_BLOCK_GRAPHICS_CODE = 0xDF;
constexpr int WHITE_CIRCLE_CODE = 0x09;

// M, N, W, m, w, 0, 6 and 9: at this size the outline face's diagonals and joins leave them with
// one-pixel strokes that the emboldening cannot widen evenly, so they are drawn here with the two-pixel
// stems of the other characters.
inline bool is_drawn_letter(int code) {
    return code == 'M' || code == 'N' || code == 'W' || code == 'm' || code == 'w' || code == '0' ||
           code == '6' || code == '9';
}

inline bool is_drawn_by_hand(int code) {
    return (code >= FIRST_BLOCK_GRAPHICS_CODE && code <= LAST_BLOCK_GRAPHICS_CODE) ||
           code == WHITE_CIRCLE_CODE || is_drawn_letter(code);
}

// Draws code (one for which is_drawn_by_hand holds) into an empty cell.
void draw_by_hand(int code, Cell& cell);
