// Rasterising and fitting lines of lettering. Each glyph is rendered by FreeType with antialiasing and
// its coverage thresholded at one half, so the lettering is pure ink or paper: the textures may hold
// only the index ranges their palettes colour, and an edge shade would fall outside them.
#include "tools/make_textures/ink_line.h"

#include <algorithm>
#include <cmath>

namespace {

// The scratch canvas: large enough for a line of eight letters at 80 pixels to the em.
constexpr int CANVAS_WIDTH = 768;
constexpr int CANVAS_HEIGHT = 192;
constexpr int CANVAS_BASELINE = 140;
constexpr int CANVAS_PEN_START = 32;
constexpr int INK_THRESHOLD = 128;

// Sizes tried when fitting, in pixels per em, and their step.
constexpr double MIN_EM = 6.0;
constexpr double MAX_EM = 80.0;
constexpr double EM_STEP = 1.0 / 16.0;
constexpr double COARSE_EM_STEP = 1.0 / 2.0;

FT_F26Dot6 to_26_6(double pixels) {
    return static_cast<FT_F26Dot6>(std::lround(pixels * 64.0));
}

// Adds one rendered glyph's coverage to the canvas at its pen position.
void add_coverage(const FT_Bitmap& bitmap, int origin_x, int origin_y, std::vector<uint16_t>& coverage) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = origin_y + static_cast<int>(row);
        if (y < 0 || y >= CANVAS_HEIGHT) continue;
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            int x = origin_x + static_cast<int>(column);
            if (x < 0 || x >= CANVAS_WIDTH) continue;
            uint16_t& cell = coverage[static_cast<size_t>(y) * CANVAS_WIDTH + static_cast<size_t>(x)];
            cell = static_cast<uint16_t>(std::min(255, cell + source[column]));
        }
    }
}

// The number of rows and columns that the ink spans.
int ink_height(const InkBox& box) {
    return box.empty ? 0 : box.bottom - box.top + 1;
}
int ink_width(const InkBox& box) {
    return box.empty ? 0 : box.right - box.left + 1;
}

// Of the sizes whose measure equals the wanted one, the middle of the first run: the most robust choice,
// away from the sizes where a row or column just appears or vanishes.
template <typename Measure> bool find_size(double& chosen, int wanted, Measure measure) {
    // A coarse pass finds where the measure reaches the wanted value, the fine pass the run itself.
    double first = MIN_EM;
    for (double em = MIN_EM; em <= MAX_EM && measure(em) < wanted; em += COARSE_EM_STEP) first = em;
    double run_start = -1.0;
    double run_end = -1.0;
    for (double em = first; em <= MAX_EM; em += EM_STEP) {
        int got = measure(em);
        if (got == wanted) {
            if (run_start < 0) run_start = em;
            run_end = em;
        } else if (run_start >= 0 || got > wanted) {
            break;
        }
    }
    if (run_start < 0) return false;
    chosen = std::round((run_start + run_end) * 8.0) / 16.0;
    return measure(chosen) == wanted;
}

} // namespace

InkBox ink_bounds(const InkMask& mask) {
    InkBox box;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.ink[static_cast<size_t>(y) * mask.width + x]) continue;
            if (box.empty) box = {false, x, y, x, y};
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

InkMask render_line(const LineStyle& style, const std::u32string& text, double em_x, double em_y) {
    std::vector<uint16_t> coverage(static_cast<size_t>(CANVAS_WIDTH) * CANVAS_HEIGHT, 0);
    FT_Face face = style.face;
    FT_Set_Char_Size(face, to_26_6(em_x), to_26_6(em_y), 72, 72);
    // The pen follows the unhinted advances exactly, so that the spacing stays even instead of collecting
    // the roundings of every letter, but each glyph is drawn at the nearest whole pixel: a letter that
    // occurs twice then has the same pixels both times.
    double pen = CANVAS_PEN_START;
    FT_UInt previous = 0;
    for (char32_t code : text) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
            pen += kern.x / 64.0;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
            FT_GlyphSlot slot = face->glyph;
            add_coverage(slot->bitmap, static_cast<int>(std::lround(pen)) + slot->bitmap_left,
                         CANVAS_BASELINE - slot->bitmap_top, coverage);
            pen += slot->linearHoriAdvance / 65536.0;
        }
        previous = index;
    }
    InkMask mask{CANVAS_WIDTH, CANVAS_HEIGHT, std::vector<uint8_t>(coverage.size(), 0)};
    for (size_t i = 0; i < coverage.size(); ++i) mask.ink[i] = coverage[i] >= INK_THRESHOLD ? 1 : 0;
    return mask;
}

bool fit_line(const LineStyle& style, const std::u32string& text, const LineTarget& target, InkMask& placed) {
    for (char32_t code : text) {
        if (FT_Get_Char_Index(style.face, code) == 0) return false;
    }
    const int wanted_height = target.bottom - target.top + 1;
    const int room = target.right - target.left + 1;
    double em_y = 0.0;
    auto height_at = [&](double em) {
        return ink_height(ink_bounds(render_line(style, text, em * style.condense, em)));
    };
    if (!find_size(em_y, wanted_height, height_at)) return false;
    double em_x = em_y * style.condense;
    auto width_at = [&](double em) { return ink_width(ink_bounds(render_line(style, text, em, em_y))); };
    if (target.exact_columns) {
        if (!find_size(em_x, room, width_at)) return false;
    } else {
        while (width_at(em_x) > room && em_x > MIN_EM) em_x -= EM_STEP;
    }
    InkMask line = render_line(style, text, em_x, em_y);
    InkBox box = ink_bounds(line);
    if (ink_height(box) != wanted_height || ink_width(box) > room) return false;
    // Centred within the room; an odd spare column goes to the right.
    int left = target.left + (room - ink_width(box)) / 2;
    placed = InkMask{PLACED_SIDE, PLACED_SIDE, std::vector<uint8_t>(PLACED_SIDE * PLACED_SIDE, 0)};
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            int to_x = left + x - box.left;
            int to_y = target.top + y - box.top;
            placed.ink[static_cast<size_t>(to_y) * PLACED_SIDE + to_x] =
                line.ink[static_cast<size_t>(y) * line.width + x];
        }
    }
    return true;
}
