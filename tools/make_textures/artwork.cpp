// The five scene textures. Textures 0 to 2 carry hand-drawn letters of index 0 on gradients within 85..170,
// the ramp the timelines' palettes colour, each line on the baseline that puts its ink on the rows set
// below; textures 3 and 4 are white (255) signs on index 0, drawn in a large alphabet of their own whose
// ink spans exactly the rows and columns set below.
#include "tools/make_textures/artwork.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/make_textures/ink_line.h"
#include "tools/make_textures/pixel_letters.h"

namespace {

constexpr uint8_t GRADIENT_LOW = 85;
constexpr uint8_t GRADIENT_HIGH = 170;
constexpr uint8_t CIRCLE_CENTRE = 86;
constexpr uint8_t LETTER_DARK = 0;
constexpr uint8_t LETTER_WHITE = 255;
constexpr double PI = 3.14159265358979323846;

// The centre of the texture lies between texels 31 and 32 in both directions.
constexpr double CENTRE = (ARTWORK_SIDE - 1) / 2.0;

using Background = uint8_t (*)(int u, int v);

uint8_t ramp(double fraction) {
    double value = GRADIENT_LOW + fraction * (GRADIENT_HIGH - GRADIENT_LOW);
    return static_cast<uint8_t>(std::clamp(std::lround(value), long{GRADIENT_LOW}, long{GRADIENT_HIGH}));
}

// By direction from the centre: 85 to the right, rising with the angle to 170 to the left, the same above
// and below. The rise eases in and out (a half cosine of the angle), so the two halves meet smoothly on
// the horizontal: a straight rise would fold there into a bright crease to the left and a dark one to the
// right, which read as a beam and a seam across the texture.
uint8_t direction_gradient(int u, int v) {
    double angle = std::atan2(std::fabs(v - CENTRE), u - CENTRE);
    return ramp((1.0 - std::cos(angle)) / 2.0);
}

// By distance from the centre: 86 at the four centre texels, 170 in the corners (about 1.9 per texel).
uint8_t circular_gradient(int u, int v) {
    double nearest = std::hypot(0.5, 0.5);
    double farthest = std::hypot(CENTRE, CENTRE);
    double fraction = (std::hypot(u - CENTRE, v - CENTRE) - nearest) / (farthest - nearest);
    double value = CIRCLE_CENTRE + fraction * (GRADIENT_HIGH - CIRCLE_CENTRE);
    return static_cast<uint8_t>(std::clamp(std::lround(value), long{CIRCLE_CENTRE}, long{GRADIENT_HIGH}));
}

// 4 x 4 ordered dither thresholds, -7.5 .. 7.5 in sixteenths.
double ordered_offset(int u, int v) {
    constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (BAYER[v & 3][u & 3] - 7.5) / 16.0;
}

// By the larger of the horizontal and vertical distances: 85 at the centre, 170 along the whole border
// (about 2.7 per texel). A ring of texels would hold one index, 2.7 entries from the next, and show as a
// square band; an ordered dither of about one ring's step spreads each ring over the entries between, so
// the whole ramp is used. The centre and the border keep their exact ends.
uint8_t square_gradient(int u, int v) {
    double distance = std::max(std::fabs(u - CENTRE), std::fabs(v - CENTRE));
    double fraction = (distance - 0.5) / (CENTRE - 0.5);
    bool end_ring = distance < 1.0 || distance > CENTRE - 0.5;
    double spread = end_ring ? 0.0 : 2.6 * ordered_offset(u, v) / (GRADIENT_HIGH - GRADIENT_LOW);
    return ramp(fraction + spread);
}

uint8_t black(int, int) {
    return 0;
}

// A line of TrueType lettering fitted into its rows.
struct Lettering {
    std::u32string text;
    LineTarget target;
};

// A line of hand-drawn letters on its baseline.
struct PixelLine {
    const char* word;
    int baseline;
    int tighter = 0; // columns taken from the design's gap, for a long word that would reach the edges
};

struct Design {
    const char* caption;
    Background background;
    uint8_t ink;
    // Hand-drawn (line_count 0 below) ...
    PixelAlphabet alphabet;
    int gap;
    PixelLine pixel_lines[2];
    int pixel_line_count;
    // ... or set from the serif face.
    Lettering lines[1];
    int line_count;
};

// Every texture is drawn letter by letter; a design may still set a line from the serif face instead.
const Design DESIGNS[ARTWORK_COUNT] = {
    {"Quonzel in hand-drawn serif letters on a gradient by direction",
     direction_gradient,
     LETTER_DARK,
     PixelAlphabet::big_serif,
     2,
     {{"Quo", 18}, {"nzel", 46}},
     2,
     {},
     0},
    {"ziderev presents in hand-drawn tall condensed letters on a circular gradient",
     circular_gradient,
     LETTER_DARK,
     PixelAlphabet::tall_condensed,
     2,
     {{"ziderev", 28}, {"presents", 49, 1}},
     2,
     {},
     0},
    {"Tarnvik in hand-drawn bold serif letters on a square gradient",
     square_gradient,
     LETTER_DARK,
     PixelAlphabet::bold_serif,
     2,
     {{"Tarn", 26}, {"vik", 52}},
     2,
     {},
     0},
    // The signs' letters span columns 3..60 and, from the top of the x-height (or of the stroke through
    // the equals) to the foot of the y's tail, rows 21..43 (18..43).
    {"y=z in white", black, LETTER_WHITE, PixelAlphabet::sign, 3, {{"y=z", 36}}, 1, {}, 0},
    {"y\u2260z (equals struck through) in white",
     black,
     LETTER_WHITE,
     PixelAlphabet::sign,
     3,
     {{"y!z", 36}},
     1,
     {},
     0},
};

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

bool paint_design(const Design& design, FT_Face face, ArtworkTexels& texels, std::string& error) {
    for (int v = 0; v < ARTWORK_SIDE; ++v) {
        for (int u = 0; u < ARTWORK_SIDE; ++u)
            texels[static_cast<size_t>(v * ARTWORK_SIDE + u)] = design.background(u, v);
    }
    for (int i = 0; i < design.pixel_line_count; ++i) {
        std::array<uint8_t, LETTERS_SIDE * LETTERS_SIDE> ink{};
        const PixelLine& line = design.pixel_lines[i];
        if (!set_pixel_word(design.alphabet, line.word, line.baseline, design.gap - line.tighter, ink)) {
            error = std::string("the letters of \"") + line.word + "\" do not fit";
            return false;
        }
        for (size_t t = 0; t < texels.size(); ++t) {
            if (ink[t]) texels[t] = design.ink;
        }
    }
    LineStyle style{face, 1.0};
    for (int i = 0; i < design.line_count; ++i) {
        InkMask placed;
        if (!fit_line(style, design.lines[i].text, design.lines[i].target, placed)) {
            error = std::string("no size fits the lettering of \"") + design.caption + "\"";
            return false;
        }
        for (size_t t = 0; t < texels.size(); ++t) {
            if (placed.ink[t]) texels[t] = design.ink;
        }
    }
    return true;
}

} // namespace

bool paint_artwork(const std::string& font_dir, std::array<Artwork, ARTWORK_COUNT>& artwork,
                   std::string& error) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(raw_library);
    std::string font_path = font_dir + "/DejaVuSerif-Bold.ttf";
    FT_Face raw_face = nullptr;
    if (FT_New_Face(library.get(), font_path.c_str(), 0, &raw_face) != 0) {
        error = "cannot read the font " + font_path;
        return false;
    }
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(raw_face);
    for (int k = 0; k < ARTWORK_COUNT; ++k) {
        artwork[k].caption = DESIGNS[k].caption;
        if (!paint_design(DESIGNS[k], face.get(), artwork[k].texels, error)) return false;
    }
    return true;
}
