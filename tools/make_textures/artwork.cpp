// The five scene textures. Textures 0 to 2 carry letters of index 0 on gradients within 85..170, the ramp
// the timelines' palettes colour; textures 3 and 4 are white (255) lettering on index 0. Every line of
// lettering is fitted so that its ink spans exactly the rows (and for 3 and 4 the columns) set below.
#include "tools/make_textures/artwork.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/make_textures/ink_line.h"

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
// and below.
uint8_t direction_gradient(int u, int v) {
    double angle = std::atan2(std::fabs(v - CENTRE), u - CENTRE);
    return ramp(angle / PI);
}

// By distance from the centre: 86 at the four centre texels, 170 in the corners (about 1.9 per texel).
uint8_t circular_gradient(int u, int v) {
    double nearest = std::hypot(0.5, 0.5);
    double farthest = std::hypot(CENTRE, CENTRE);
    double fraction = (std::hypot(u - CENTRE, v - CENTRE) - nearest) / (farthest - nearest);
    double value = CIRCLE_CENTRE + fraction * (GRADIENT_HIGH - CIRCLE_CENTRE);
    return static_cast<uint8_t>(std::clamp(std::lround(value), long{CIRCLE_CENTRE}, long{GRADIENT_HIGH}));
}

// By the larger of the horizontal and vertical distances: 85 at the centre, 170 along the whole border
// (about 2.7 per texel).
uint8_t square_gradient(int u, int v) {
    double distance = std::max(std::fabs(u - CENTRE), std::fabs(v - CENTRE));
    return ramp((distance - 0.5) / (CENTRE - 0.5));
}

uint8_t black(int, int) {
    return 0;
}

struct Lettering {
    std::u32string text;
    LineTarget target;
};

struct Design {
    const char* caption;
    Background background;
    double condense; // horizontal squeeze to start from; a line too wide for its room is squeezed further
    uint8_t ink;
    Lettering lines[2];
    int line_count;
};

// Columns 2..61 leave a margin where the texture meets the plane's edge.
const Design DESIGNS[ARTWORK_COUNT] = {
    {"Quonzel on a gradient by direction",
     direction_gradient,
     1.0,
     LETTER_DARK,
     {{U"Quo", {4, 20, 2, 61, false}}, {U"nzel", {30, 46, 2, 61, false}}},
     2},
    {"ziderev presents, tall condensed, on a circular gradient",
     circular_gradient,
     0.6,
     LETTER_DARK,
     {{U"ziderev", {8, 28, 2, 61, false}}, {U"presents", {36, 54, 2, 61, false}}},
     2},
    {"Tarnvik on a square gradient",
     square_gradient,
     1.0,
     LETTER_DARK,
     {{U"Tarn", {12, 26, 2, 61, false}}, {U"vik", {39, 52, 2, 61, false}}},
     2},
    {"y=z in white", black, 1.0, LETTER_WHITE, {{U"y=z", {21, 43, 3, 60, true}}}, 1},
    {"y\u2260z (equals struck through) in white",
     black,
     1.0,
     LETTER_WHITE,
     {{U"y\u2260z", {18, 43, 3, 60, true}}},
     1},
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
    LineStyle style{face, design.condense};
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
