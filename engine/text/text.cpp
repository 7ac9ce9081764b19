// The four text renderers. All share one loop: for each character, glyph row and bit, the pixel at
// column x + 8 i + k, row y + r is ink or background; they differ in target and edge rules.
#include "engine/text/text.h"

#include "engine/display/display.h"
#include "engine/scene/texture64.h"
#include "engine/text/font.h"
#include "platform/vga.h"

namespace {

constexpr int CELL_WIDTH = 8;
constexpr int LINE_STRIDE = 512; // eight texture rows between credit lines

// Where write_texture_text writes; a program may choose another texture. Written by
// set_texture_text_target only.
Texture64* texture_text_target = &credits_texture;

// The row test of the clipped renderers: the linear offset, as an unsigned 16-bit number, divided by
// 320 must give back the row. That holds exactly for columns 0..319 on rows 0..199 and never for rows
// above the screen. Rows below 199 are the callers' to avoid; they are refused here as well so that
// no write leaves the 64000 bytes.
bool clipped_offset(int row, int column, uint16_t& offset) {
    offset = uint16_t(row * SCREEN_WIDTH + column);
    return offset / SCREEN_WIDTH == row && offset < BACK_BUFFER_BYTES;
}

template <typename PixelFn> void for_each_glyph_pixel(const char* text, PixelFn pixel) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const int glyph = glyph_index(text[i]);
        if (glyph < 0) continue; // outside the font: nothing drawn, the pen still advances
        for (int r = 0; r < GLYPH_ROWS; ++r)
            for (int k = 0; k < CELL_WIDTH; ++k) pixel(i, r, k, (FONT_8X6.rows[glyph][r] & (0x80 >> k)) != 0);
    }
}

} // namespace

void draw_text(int16_t x, int16_t y, const char* text, uint8_t colour) {
    BackBuffer* target = drawing_target();
    for_each_glyph_pixel(text, [&](int i, int r, int k, bool ink) {
        // Offsets run on linearly: a string past column 319 continues one row lower at the left.
        const int offset = (y + r) * SCREEN_WIDTH + x + CELL_WIDTH * i + k;
        if (ink && offset >= 0 && offset < BACK_BUFFER_BYTES) target[offset] = colour;
    });
}

void draw_text_clipped(int16_t x, int16_t y, const char* text, uint8_t colour) {
    BackBuffer* target = drawing_target();
    for_each_glyph_pixel(text, [&](int i, int r, int k, bool ink) {
        uint16_t offset = 0;
        if (ink && clipped_offset(y + r, x + CELL_WIDTH * i + k, offset)) target[offset] = colour;
    });
}

void set_texture_text_target(Texture64* texture) {
    texture_text_target = texture;
}

void write_texture_text(const char* text, int16_t line) {
    uint8_t* texels = texture_text_target->texel;
    for_each_glyph_pixel(text, [&](int i, int r, int k, bool ink) {
        // Linear offsets: the eighth cell's right half lands in columns 0..3 of the row below.
        const int offset = CREDITS_TEXT_ORIGIN + LINE_STRIDE * line + CELL_WIDTH * i + TEXTURE_SIDE * r + k;
        if (offset >= 0 && offset < TEXTURE_BYTES) texels[offset] = ink ? CREDITS_TEXT_COLOUR : 0;
    });
}

void draw_text_opaque(int16_t x, int16_t y, const char* text, uint8_t ink_colour, uint8_t background) {
    uint8_t* screen = vga_memory();
    for_each_glyph_pixel(text, [&](int i, int r, int k, bool ink) {
        uint16_t offset = 0;
        if (clipped_offset(y + r, x + CELL_WIDTH * i + k, offset))
            screen[offset] = ink ? ink_colour : background;
    });
}
