// FreeType rasterisation of the pictures' letters. Hinting is left to FreeType's defaults; the same
// font files and library give the same bytes on every run.
#include "tools/make_data/pictures/typesetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>

namespace {

// Indexed by FontFace, so the names must stand in the enum's order.
constexpr const char* FACE_FILES[FONT_FACE_COUNT] = {"DejaVuSerif-Bold.ttf", "DejaVuSerif.ttf",
                                                     "DejaVuSans-Bold.ttf", "DejaVuSans.ttf",
                                                     "DejaVuSansMono-Bold.ttf"};

// Size and shear are state of the shared face, so both are set anew before each measuring or
// drawing; otherwise the style used last on that face would leak into this one.
FT_Face prepared_face(Typesetter& typesetter, const TextStyle& style) {
    FT_Face face = static_cast<FT_Face>(typesetter.faces[style.face]);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.pixel_height));
    // Shear x by y: x' = x + slant * y, in 16.16 fixed point.
    FT_Matrix shear = {0x10000, FT_Fixed(style.slant_percent * 0x10000 / 100), 0, 0x10000};
    // FreeType applies the shear as each glyph is loaded. A slant of 20 gives 13107, a shift of
    // 0.2 pixels to the right per pixel above the baseline; horizontal advances stay as they are.
    FT_Set_Transform(face, &shear, nullptr);
    return face;
}

void blend_bitmap(const FT_Bitmap& bitmap, int left, int top, Coverage& mask) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + int(col);
            const int y = top + int(row);
            if (!on_screen(x, y)) continue;
            const uint8_t v = bitmap.buffer[size_t(row) * size_t(bitmap.pitch) + col];
            // Taking the larger value, not the sum, keeps overlapping letters within 255 and makes
            // the result independent of drawing order.
            if (v > cover(mask, x, y)) cover(mask, x, y) = v;
        }
    }
}

} // namespace

bool open_typesetter(Typesetter& typesetter, const char* fonts_dir) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "make_data: FreeType could not be started\n");
        return false;
    }
    // Stored before any face is opened, so that close_typesetter can release it if a font fails to
    // load.
    typesetter.library = library;
    for (int f = 0; f < FONT_FACE_COUNT; ++f) {
        const std::string path = std::string(fonts_dir) + "/" + FACE_FILES[f];
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "make_data: cannot load the font %s\n", path.c_str());
            close_typesetter(typesetter);
            return false;
        }
        typesetter.faces[size_t(f)] = face;
    }
    return true;
}

// Faces go before the library that owns them. Clearing each pointer makes a second call do
// nothing, and null entries let it clean up a partly opened set.
void close_typesetter(Typesetter& typesetter) {
    for (void*& face : typesetter.faces) {
        if (face) FT_Done_Face(static_cast<FT_Face>(face));
        face = nullptr;
    }
    if (typesetter.library) FT_Done_FreeType(static_cast<FT_Library>(typesetter.library));
    typesetter.library = nullptr;
}

int measure_text(Typesetter& typesetter, const TextStyle& style, const char* text) {
    FT_Face face = prepared_face(typesetter, style);
    int width = 0;
    for (const char* p = text; *p; ++p) {
        if (FT_Load_Char(face, FT_ULong(uint8_t(*p)), FT_LOAD_DEFAULT) != 0) continue;
        // Advances are in 1/64 pixel and lose their fraction here. Tracking counts only between
        // letters: advances 10 and 12 with tracking 3 give 25.
        width += int(face->glyph->advance.x >> 6) + (p[1] ? style.tracking : 0);
    }
    return width;
}

void draw_text_coverage(Typesetter& typesetter, const TextStyle& style, const char* text, int x, int baseline,
                        Coverage& mask) {
    FT_Face face = prepared_face(typesetter, style);
    int pen = x;
    for (const char* p = text; *p; ++p) {
        // Each byte is taken as one character code, so multi-byte UTF-8 would not combine. A glyph
        // that fails to load is skipped without moving the pen.
        if (FT_Load_Char(face, FT_ULong(uint8_t(*p)), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        if (glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            blend_bitmap(glyph->bitmap, pen + glyph->bitmap_left, baseline - glyph->bitmap_top, mask);
        pen += int(glyph->advance.x >> 6) + style.tracking;
    }
}

void draw_text_centred(Typesetter& typesetter, const TextStyle& style, const char* text, int centre_x,
                       int baseline, Coverage& mask) {
    // Centres the advances, not the ink: a width of 25 around column 160 starts at 148.
    const int width = measure_text(typesetter, style, text);
    draw_text_coverage(typesetter, style, text, centre_x - width / 2, baseline, mask);
}
