// The one bitmap font: 59 glyphs of 8 x 6 pixels for the character codes 32..90.
#pragma once

#include <cstdint>

constexpr int FONT_GLYPHS = 59;
constexpr int GLYPH_ROWS = 6;

// Byte r of glyph g is pixel row r; bit 7 is the leftmost pixel; a set bit is ink.
struct Font8x6 {
    uint8_t rows[FONT_GLYPHS][GLYPH_ROWS];
};
extern const Font8x6 FONT_8X6;

// The glyph for a character code, read as a signed byte: c - 32 up to 90, c - 64 above (so lower case
// draws as capitals). Returns -1 for codes outside the font (below 32 or above 122).
int glyph_index(char code);
