// Letters for the pictures: TrueType fonts rasterised by FreeType into coverage masks.
#pragma once

#include <array>

#include "tools/make_data/pictures/canvas.h"

// The faces of the DejaVu core set that the pictures use.
enum FontFace { SERIF_BOLD, SERIF, SANS_BOLD, SANS, MONO_BOLD, FONT_FACE_COUNT };

// The FreeType library and the opened faces; opened once, closed once.
struct Typesetter {
    void* library = nullptr;
    std::array<void*, FONT_FACE_COUNT> faces{};
};

struct TextStyle {
    FontFace face;
    int pixel_height;
    // Horizontal shear in percent of the height (a slanted look from an upright face).
    int slant_percent = 0;
    // Extra pixels between letters (may be negative).
    int tracking = 0;
};

// Opens FreeType and every face from fonts_dir. Writes a message and returns false when one is missing.
bool open_typesetter(Typesetter& typesetter, const char* fonts_dir);
void close_typesetter(Typesetter& typesetter);

// Width in pixels of the text's advances.
int measure_text(Typesetter& typesetter, const TextStyle& style, const char* text);
// Rasterises the text with its baseline at row baseline, starting at column x; each pixel keeps the
// larger of its old and new coverage.
void draw_text_coverage(Typesetter& typesetter, const TextStyle& style, const char* text, int x, int baseline,
                        Coverage& mask);
// The same, centred on column centre_x.
void draw_text_centred(Typesetter& typesetter, const TextStyle& style, const char* text, int centre_x,
                       int baseline, Coverage& mask);
