// Glyphs of DejaVu Sans Mono rendered into 8 x 16 cells; DejaVu Sans stands in for the few characters the
// monospaced face lacks.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tools/make_cp437_font/cell.h"

struct GlyphFonts {
    FT_Library library = nullptr;
    FT_Face mono = nullptr;
    FT_Face fallback = nullptr;
};

// Opens both faces from font_dir; on failure returns false with a message in error (and closes what
// was opened).
bool open_glyph_fonts(const std::string& font_dir, GlyphFonts& fonts, std::string& error);
void close_glyph_fonts(GlyphFonts& fonts);

// Renders the character into an empty cell, on the common baseline and centred across the cell. False
// when neither face has it.
bool render_glyph(const GlyphFonts& fonts, char32_t code, Cell& cell);
