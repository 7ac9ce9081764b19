// The start palette: every range that the programs draw with, and a title picture that shows them off.
//
// Layout: 0 black; 1..4 dark blue-greys; 5..68 the scroller ramp, a bright hue sweep from gold through
// pink, violet and blue to cyan and a pale mint white (63 sits in its brightest stretch, so the overlay
// line reads well, and every stretch of it reads on black); 69..79 and 81..84 warm greys; 80 the credits
// ink, a warm white; 85..170 the texture ramp, steel blue through violet, pink and peach to cream,
// rising in brightness at every step; 171..254 the lake picture's day colours, whose sky and water
// ramps this picture uses too; 255 white. The picture: a metal logo over a range of peaks and a sea
// under a day sky.
#include "tools/make_data/pictures/start_palette.h"

#include <algorithm>

#include "tools/make_data/pictures/bevel_letters.h"
#include "tools/make_data/pictures/ink.h"
#include "tools/make_data/pictures/landscape_layout.h"
#include "tools/make_data/pictures/logo_letters.h"
#include "tools/make_data/pictures/title_scene.h"

namespace {

constexpr Ramp NIGHT = {SHOWN_SKY_FIRST, SHOWN_SKY_COUNT};
// The peaks and the logo's glints share the texture ramp, steel blue through violet and pink to cream.
constexpr Ramp GLINT = {TEXTURE_FIRST, TEXTURE_LAST - TEXTURE_FIRST + 1};
constexpr Ramp STONE = GLINT;
constexpr Ramp DARK = {0, 5}; // black and the dark blue-greys
constexpr int TITLE_HORIZON = 132;
constexpr int LOGO_TOP = 8;
constexpr int LOGO_HEIGHT = 49;

RampSet picture_ramps() {
    RampSet set;
    set.ramp[0] = NIGHT;
    set.ramp[1] = GLINT;
    set.count = 2;
    return set;
}

// A painted sky is solid bands of colour with a short dithered seam between them, not one even
// dither across the whole sky: the level's fraction is steepened so that only the middle third of
// each step between two entries mixes them.
int banded(int level) {
    const int fraction = level & 15;
    return (level & ~15) + std::clamp((fraction - 8) * 3 + 8, 0, 16);
}

void draw_sky(Canvas& canvas) {
    for (int y = 0; y < TITLE_HORIZON; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Deepest blue at the top, paling towards the horizon, brightest behind the low middle of the
            // range.
            const int dx = x - 160;
            const int dy = y - TITLE_HORIZON;
            const int dist = int(isqrt(uint32_t(dx * dx + 4 * dy * dy)));
            const int glow = dist < 150 ? (150 - dist) * 120 / 150 : 0;
            const int share = y * y * 300 / (TITLE_HORIZON * TITLE_HORIZON) + glow; // 0..420
            const int level = std::min(share, 420) * ramp_top_level(NIGHT) / 420;
            pixel(canvas, x, y) = ramp_pixel(NIGHT, banded(level), x, y);
        }
    }
}

// The group's name under the logo, large enough to read from across the room: warm gold of the
// scroller ramp against the blue, deepening to orange at its foot, in a black outline with a shadow.
void draw_tagline(Typesetter& typesetter, Canvas& canvas, const RampSet& ramps) {
    Coverage tagline;
    const TextStyle style = {SERIF_BOLD, 17, 0, 2};
    constexpr int TOP = LOGO_TOP + 64;
    draw_text_centred(typesetter, style, "ZIDEREV", 160, TOP, tagline);
    dress_letters(canvas, ramps, tagline, {1, 2, 2, 60});
    constexpr Ramp GOLD = {SCROLLER_FIRST, 10}; // pale gold through orange
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (cover(tagline, x, y) >= 110)
                pixel(canvas, x, y) =
                    ramp_pixel(GOLD, std::clamp((y - TOP) * 10, 0, ramp_top_level(GOLD)), x, y);
}

void draw_logo(Typesetter& typesetter, Canvas& canvas) {
    const RampSet ramps = picture_ramps();
    // The name in polished metal of the texture ramp, bevelled and outlined in the night's dark.
    Coverage letters;
    const LogoStyle logo = {LOGO_HEIGHT, 11, 3, 34, 2};
    draw_logo_word(logo, "VEK42", 160, LOGO_TOP, letters);
    constexpr Ramp TEXTURE = {TEXTURE_FIRST, TEXTURE_LAST - TEXTURE_FIRST + 1};
    const LetterLook metal = {TEXTURE, Face::metal, 3, 2, NIGHT, 0, {0, 4, 4, 60}};
    draw_bevelled_letters(canvas, ramps, letters, LOGO_TOP, LOGO_TOP + LOGO_HEIGHT - 1, metal);
    glint(canvas, GLINT, 74, LOGO_TOP + 3, 7);
    glint(canvas, GLINT, 232, LOGO_TOP + 44, 5);

    draw_tagline(typesetter, canvas, ramps);
}

} // namespace

// The programs keep six bits of each component. Where two neighbouring entries of a smooth gradient come
// out the same, the textures' gradients show bands; so each entry that would repeat the one before takes
// one step more in the component nearest to its next step, and no component ever falls.
void separate_steps(Palette8& p, int first, int last) {
    int previous[3] = {p.entry[size_t(first)].r >> 2, p.entry[size_t(first)].g >> 2,
                       p.entry[size_t(first)].b >> 2};
    for (int i = first + 1; i <= last; ++i) {
        Rgb& e = p.entry[size_t(i)];
        const int ideal[3] = {e.r, e.g, e.b};
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = std::max(ideal[k] >> 2, previous[k]);
        if (c[0] == previous[0] && c[1] == previous[1] && c[2] == previous[2]) {
            int best = -1;
            for (int k = 0; k < 3; ++k)
                if (c[k] < 63 && (best < 0 || (ideal[k] & 3) > (ideal[best] & 3))) best = k;
            if (best >= 0) ++c[best];
        }
        e = {uint8_t(c[0] << 2 | 2), uint8_t(c[1] << 2 | 2), uint8_t(c[2] << 2 | 2)};
        for (int k = 0; k < 3; ++k) previous[k] = c[k];
    }
}

void fill_texture_ramp(Palette8& p) {
    // Every component rises along the ramp, so its brightness rises at every step also after the
    // programs drop the two low bits. Its lower third rises slowly: the lake picture's text band
    // (entry 112) keeps this colour in both its palettes, dark enough under white letters.
    const Rgb texture[] = {{40, 64, 152}, {108, 64, 168}, {255, 140, 180}, {255, 238, 198}};
    fill_gradient(p, TEXTURE_FIRST, TEXTURE_LAST, texture, 4);
    separate_steps(p, TEXTURE_FIRST, TEXTURE_LAST);
}

Palette8 start_palette(const Palette8& lake_day) {
    Palette8 p{};
    p.entry[0] = {0, 0, 0};
    const Rgb darks[] = {{14, 14, 26}, {44, 44, 74}};
    fill_gradient(p, 1, 4, darks, 2);
    const Rgb sweep[] = {{255, 214, 60}, {255, 150, 50}, {255, 84, 110},  {228, 70, 200}, {150, 90, 255},
                         {80, 140, 255}, {50, 210, 255}, {110, 255, 200}, {235, 255, 235}};
    fill_gradient(p, SCROLLER_FIRST, SCROLLER_LAST, sweep, 9);
    const Rgb warm_greys[] = {{60, 52, 48}, {200, 190, 180}};
    fill_gradient(p, 69, 79, warm_greys, 2);
    fill_gradient(p, 81, 84, warm_greys, 2);
    p.entry[CREDITS_COLOUR] = {255, 244, 200};
    fill_texture_ramp(p);
    for (int i = SHOWN_FIRST; i <= SHOWN_LAST; ++i) p.entry[size_t(i)] = lake_day.entry[size_t(i)];
    p.entry[255] = {255, 255, 255};
    return p;
}

void draw_start_picture(Typesetter& typesetter, const Palette8& palette, Canvas& canvas) {
    draw_sky(canvas);
    draw_title_scene(canvas, palette, {NIGHT, STONE, DARK, TITLE_HORIZON});
    draw_logo(typesetter, canvas);
}
