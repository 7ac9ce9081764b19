// The characters drawn as exact pixels instead of taken from the outline font: the shades, box-drawing
// characters and blocks (0xB0..0xDF), so that lines and patterns join seamlessly across neighbouring
// cells, and the white circle (0x09), which the hinted outline renders lopsided at this size.
#pragma once

#include "tools/make_cp437_font/cell.h"

constexpr int FIRST_BLOCK_GRAPHICS_CODE = 0xB0;
constexpr int LAST_BLOCK_GRAPHICS_CODE = 0xDF;
constexpr int WHITE_CIRCLE_CODE = 0x09;

inline bool is_drawn_by_hand(int code) {
    return (code >= FIRST_BLOCK_GRAPHICS_CODE && code <= LAST_BLOCK_GRAPHICS_CODE) ||
           code == WHITE_CIRCLE_CODE;
}

// Draws code (one for which is_drawn_by_hand holds) into an empty cell.
void draw_by_hand(int code, Cell& cell);
