// Placeholder until the font generator has run.
#pragma once
#include <cstdint>
constexpr int CP437_GLYPH_WIDTH = 8;
constexpr int CP437_GLYPH_HEIGHT = 16;
extern const uint8_t CP437_FONT[256][16];
extern const char* const CP437_TO_UTF8[256];
