// The four text renderers.
#pragma once

#include <cstdint>

struct Texture64;

constexpr uint8_t CREDITS_TEXT_COLOUR = 80;
constexpr int CREDITS_TEXT_ORIGIN = 644; // texture row 10, column 4

// Into the drawing target, no clipping: offsets run on linearly.
void draw_text(int16_t x, int16_t y, const char* text, uint8_t colour);
// Into the drawing target; pixels outside columns 0..319 and rows above 0 are skipped.
void draw_text_clipped(int16_t x, int16_t y, const char* text, uint8_t colour);
// Whole cells (ink 80, background 0) into the texture-text target at line `line` (8 rows apart).
void write_texture_text(const char* text, int16_t line);
// The texture that write_texture_text writes: the credits texture unless a program chooses another
// (intro writes into its own copy of texture 3).
void set_texture_text_target(Texture64* texture);
// Whole cells in two colours straight into video memory, clipped like draw_text_clipped.
void draw_text_opaque(int16_t x, int16_t y, const char* text, uint8_t ink, uint8_t background);
