// Rendering TrueType glyphs into the 8 x 16 cell. The monospaced face is rendered with its hinting to one
// bit per pixel: at this size the hints put stems and bars on whole pixels, which keeps the letters crisp
// on the text screen; the strokes are then doubled to the weight of a ROM font. A glyph whose ink would leave
// the cell is moved into it, or drawn a size smaller if it is too large for the cell. Only as a last resort
// does a glyph leave the baseline: an accented capital is drawn a size smaller rather than moved down.
#include "tools/make_cp437_font/glyph_raster.h"

#include <algorithm>

namespace {

// The face's size in pixels per em and the row the baseline lies on: an advance of 8 pixels, capitals on
// rows 2..11, descenders down to row 14 and row 15 free between lines.
constexpr int PIXEL_SIZE = 14;
constexpr int BASELINE_ROW = 12;
constexpr int SMALLEST_PIXEL_SIZE = 8;

// A glyph as rendered, in cell coordinates that may lie outside the cell.
struct Ink {
    int left = CELL_WIDTH;
    int top = CELL_HEIGHT;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left; }
};

bool bitmap_pixel(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] & (0x80u >> (x % 8))) != 0;
    return row[x] >= 128;
}

Ink measure(const FT_GlyphSlot slot, int origin_x) {
    Ink ink;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (!bitmap_pixel(bitmap, x, y)) continue;
            int cell_x = origin_x + slot->bitmap_left + static_cast<int>(x);
            int cell_y = BASELINE_ROW - slot->bitmap_top + static_cast<int>(y);
            ink.left = std::min(ink.left, cell_x);
            ink.right = std::max(ink.right, cell_x);
            ink.top = std::min(ink.top, cell_y);
            ink.bottom = std::max(ink.bottom, cell_y);
        }
    }
    return ink;
}

// The shift that brings a span lo..hi into 0..limit - 1, if it fits at all.
int shift_into(int lo, int hi, int limit) {
    if (lo < 0) return -lo;
    if (hi >= limit) return limit - 1 - hi;
    return 0;
}

void copy_into_cell(const FT_GlyphSlot slot, int origin_x, int shift_x, int shift_y, Cell& cell) {
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (!bitmap_pixel(bitmap, x, y)) continue;
            int cell_x = origin_x + slot->bitmap_left + static_cast<int>(x) + shift_x;
            int cell_y = BASELINE_ROW - slot->bitmap_top + static_cast<int>(y) + shift_y;
            if (cell_x >= 0 && cell_x < CELL_WIDTH && cell_y >= 0 && cell_y < CELL_HEIGHT) {
                cell.pixel[cell_y][cell_x] = true;
            }
        }
    }
}

// Renders at one size; false if the ink does not fit the cell at that size, or if it would have to be
// moved up or down to fit when that is not allowed.
bool render_at(FT_Face face, FT_UInt index, int pixel_size, bool may_leave_baseline, Cell& cell) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // The advance is centred in the cell; the monospaced face's advance is the cell width itself.
    int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int origin_x = (CELL_WIDTH - advance) / 2;
    Ink ink = measure(slot, origin_x);
    if (ink.empty()) return true;
    if (ink.right - ink.left + 1 > CELL_WIDTH || ink.bottom - ink.top + 1 > CELL_HEIGHT) return false;
    int shift_y = shift_into(ink.top, ink.bottom, CELL_HEIGHT);
    if (shift_y != 0 && !may_leave_baseline) return false;
    copy_into_cell(slot, origin_x, shift_into(ink.left, ink.right, CELL_WIDTH), shift_y, cell);
    return true;
}

// Gives the hinted one-pixel strokes the weight of a VGA card's ROM font, whose stems are two pixels
// wide: every one-pixel run of ink in a row grows by one pixel to its right (runs of two or more, stems
// already of full weight and horizontal strokes, stay as they are, so that the glyph keeps its width).
// Where growing would close a one-pixel gap to the next stroke (the counters of e, s, the arms of K),
// the rest of the row moves one pixel right if the cell has room, so that the gap stays; else the run
// grows to its left if it can without closing a gap there. A stem on the cell's right edge gets its
// second pixel inside it.
struct Run {
    int first;
    int last;
};

int row_runs(const Cell& thin, int y, Run (&runs)[CELL_WIDTH]) {
    int count = 0;
    for (int x = 0; x < CELL_WIDTH; ++x) {
        if (!thin.pixel[y][x]) continue;
        runs[count].first = x;
        while (x + 1 < CELL_WIDTH && thin.pixel[y][x + 1]) ++x;
        runs[count++].last = x;
    }
    return count;
}

void embolden_row(const Cell& thin, int y, Cell& cell) {
    Run runs[CELL_WIDTH];
    const int count = row_runs(thin, y, runs);
    for (int x = 0; x < CELL_WIDTH; ++x) cell.pixel[y][x] = false;
    int shift = 0;
    int end = -2; // the last ink pixel placed so far
    for (int i = 0; i < count; ++i) {
        int first = runs[i].first + shift;
        int last = runs[i].last + shift;
        if (last > first) { // already two pixels or more: a stem of full weight, or a horizontal stroke
            for (int x = first; x <= last; ++x) cell.pixel[y][x] = true;
            end = last;
            continue;
        }
        const bool gap_follows = i + 1 < count && runs[i + 1].first == runs[i].last + 2;
        const bool room_to_move = runs[count - 1].last + shift + 2 < CELL_WIDTH;
        if (gap_follows && room_to_move) ++shift;
        if (last + 1 < CELL_WIDTH && (!gap_follows || room_to_move)) {
            ++last;
        } else if (first - 1 > end + 1) {
            --first;
        }
        for (int x = first; x <= last; ++x) cell.pixel[y][x] = true;
        end = last;
    }
}

bool column_has_ink(const Cell& cell, int x) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        if (cell.pixel[y][x]) return true;
    }
    return false;
}

// A glyph that ends up on the cell's left edge with the right edge free moves one pixel right, so that,
// like the other letters, it keeps its spacing in the first column.
void embolden(Cell& cell) {
    const Cell thin = cell;
    for (int y = 0; y < CELL_HEIGHT; ++y) embolden_row(thin, y, cell);
    if (!column_has_ink(cell, 0) || column_has_ink(cell, CELL_WIDTH - 1)) return;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = CELL_WIDTH - 1; x > 0; --x) cell.pixel[y][x] = cell.pixel[y][x - 1];
        cell.pixel[y][0] = false;
    }
}

} // namespace

bool open_glyph_fonts(const std::string& font_dir, GlyphFonts& fonts, std::string& error) {
    if (FT_Init_FreeType(&fonts.library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    std::string mono_path = font_dir + "/DejaVuSansMono.ttf";
    std::string fallback_path = font_dir + "/DejaVuSans.ttf";
    if (FT_New_Face(fonts.library, mono_path.c_str(), 0, &fonts.mono) != 0) {
        error = "cannot read the font " + mono_path;
    } else if (FT_New_Face(fonts.library, fallback_path.c_str(), 0, &fonts.fallback) != 0) {
        error = "cannot read the font " + fallback_path;
    } else {
        return true;
    }
    close_glyph_fonts(fonts);
    return false;
}

void close_glyph_fonts(GlyphFonts& fonts) {
    if (fonts.fallback) FT_Done_Face(fonts.fallback);
    if (fonts.mono) FT_Done_Face(fonts.mono);
    if (fonts.library) FT_Done_FreeType(fonts.library);
    fonts = GlyphFonts{};
}

bool render_glyph(const GlyphFonts& fonts, char32_t code, Cell& cell) {
    FT_Face face = fonts.mono;
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) {
        face = fonts.fallback;
        index = FT_Get_Char_Index(face, code);
    }
    if (index == 0) return false;
    for (bool may_leave_baseline : {false, true}) {
        for (int size = PIXEL_SIZE; size >= SMALLEST_PIXEL_SIZE; --size) {
            cell = Cell{};
            if (render_at(face, index, size, may_leave_baseline, cell)) {
                embolden(cell);
                return true;
            }
        }
    }
    return false;
}
