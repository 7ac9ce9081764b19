// The show's pictures: a title, four pages of greetings to groups of our own invention, and the
// closing picture. Each page pairs one background with letters in a contrasting ramp.
#include "tools/make_data/pictures/backgrounds.h"
#include "tools/make_data/pictures/bevel_letters.h"
#include "tools/make_data/pictures/pixel_font.h"
#include "tools/make_data/pictures/scenery.h"
#include "tools/make_data/pictures/show.h"
#include "tools/make_data/pictures/show_palette.h"

namespace {

constexpr int NAME_COUNT = 5;

struct GreetingsPage {
    const char* header;
    const char* names[NAME_COUNT];
    Ramp letters;
};

// Pages 1 to 4; page 0 is the title.
constexpr GreetingsPage PAGES[4] = {
    {"greetings to",
     {"Bitplane Botanists", "Scanline Choir", "Dither Monks", "Copperwolf", "Retrace Riders"},
     SHOW_FIRE},
    {"and to",
     {"Sinewave Sisters", "Vector Bakery", "Glimmerfrost", "Blitter Farmers", "Null Harbour"},
     SHOW_GOLD},
    {"hello to",
     {"Rasterhund", "Six Foot Sprites", "Modem Gardeners", "Palette Pilots", "Quiet Vertex"},
     SHOW_GREY}, // silver with a gold rim: cyan clashed with the sunset and the green hills
    {"not forgetting",
     {"Zero Page Zoo", "Teal Pelican", "Lumen Cartel", "Byte Brigadiers", "Ohm Sweet Ohm"},
     SHOW_GREEN},
};

// The page's small running text in the system font, with a thin outline and shadow.
void running_text(Typesetter& typesetter, Canvas& canvas, const char* text, int baseline, Ramp ramp) {
    Coverage letters;
    draw_text_centred(typesetter, {SANS_BOLD, 13, 0, 2}, text, 160, baseline, letters);
    dress_letters(canvas, show_ramps(), letters, {1, 2, 2, 64});
    const int top = ramp_top_level(ramp);
    paint_shape(canvas, letters, ramp, [&](int, int y) { return top - (y - baseline + 10) * top / 40; });
}

// A line of the pixel font dressed in the look; returns the row below it.
int block_line(Canvas& canvas, const BlockStyle& style, const char* text, int top, const LetterLook& look) {
    Coverage letters;
    draw_block_text_centred(style, text, 160, top, letters);
    const int bottom = top + GLYPH_ROWS * style.cell_height - 1;
    draw_bevelled_letters(canvas, show_ramps(), letters, top, bottom, look);
    return bottom + 1;
}

constexpr Ramp BLACK = SHOW_GREY;
constexpr BlockStyle NAME_STYLE = {2, 3, 1, 0, 8, 1};

void draw_title(Typesetter& typesetter, Canvas& canvas) {
    vertical_gradient(canvas, SHOW_ICE, 0, TITLE_BARS_TOP - 1, 0, 150);
    starfield(canvas, 0xB1A5u, 260, 0, TITLE_BARS_TOP - 10);
    const Ramp bars[TITLE_BAR_COUNT] = {SHOW_VIOLET, SHOW_FIRE, SHOW_GOLD, SHOW_GREEN, SHOW_ICE};
    raster_bars(canvas, TITLE_BARS_TOP, TITLE_BAR_HALF_HEIGHT, bars, TITLE_BAR_COUNT);
    const LetterLook chrome = {SHOW_ICE, Face::chrome, 2, 2, BLACK, 0, {0, 3, 3, 72}};
    block_line(canvas, {5, 6, 1, 3, 8, 2}, "GREETINGS", 52, chrome);
    glint(canvas, SHOW_GREY, 62, 54, 6);
    glint(canvas, SHOW_GREY, 204, 53, 4);
    glint(canvas, SHOW_GREY, 262, 84, 5);
    running_text(typesetter, canvas, "the ziderev crew sends love to", 28, SHOW_GOLD);
}

// The sunset behind the hills lights their skyline: a bright line along the top of the ridge, one pixel
// of dimmer light under it, as a pixel artist inks a silhouette against the sky.
void rim_skyline(Canvas& canvas, Ramp hills) {
    const int top = ramp_top_level(hills);
    for (int x = 0; x < SCREEN_WIDTH; ++x)
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const int p = pixel(canvas, x, y);
            if (p < hills.first || p >= hills.first + hills.count) continue;
            pixel(canvas, x, y) = ramp_pixel(hills, top * 3 / 4, x, y);
            if (y + 1 < SCREEN_HEIGHT) pixel(canvas, x, y + 1) = ramp_pixel(hills, top / 2, x, y + 1);
            break;
        }
}

void draw_page_background(int page, Canvas& canvas) {
    switch (page) {
    case 1:
        plasma(canvas, SHOW_VIOLET, 40, 430, 0);
        break;
    case 2:
        tunnel(canvas, SHOW_ICE, 160, 104);
        starfield(canvas, 0x7E11u, 40, 80, 130);
        break;
    case 3:
        vertical_gradient(canvas, SHOW_FIRE, 0, 120, 200, 800);
        fractal_hills(canvas, SHOW_GREEN, 104, 0x3A11u);
        rim_skyline(canvas, SHOW_GREEN);
        break;
    default:
        vertical_gradient(canvas, SHOW_VIOLET, 0, 199, 0, 140);
        starfield(canvas, 0x4A5Eu, 420, 0, 199);
        planet(canvas, 282, 156, 60, SHOW_FIRE);
        break;
    }
}

// Each page dresses its names differently: polished metal, chrome, a plain sheen with a light rim.
LetterLook page_look(int page, Ramp ramp) {
    switch (page) {
    case 1:
        return {ramp, Face::metal, 1, 1, BLACK, 0, {0, 2, 2, 40}};
    case 2:
        return {ramp, Face::chrome, 1, 1, BLACK, 0, {0, 2, 2, 64}};
    case 3:
        return {ramp, Face::sheen, 1, 1, SHOW_GOLD, ramp_top_level(SHOW_GOLD) * 3 / 4, {0, 2, 3, 32}};
    default:
        return {ramp, Face::metal, 1, 2, SHOW_VIOLET, 40, {0, 2, 2, 64}};
    }
}

void draw_page(Typesetter& typesetter, int page, Canvas& canvas) {
    const GreetingsPage& p = PAGES[page - 1];
    draw_page_background(page, canvas);
    running_text(typesetter, canvas, p.header, 24, SHOW_GREY);
    const LetterLook look = page_look(page, p.letters);
    for (int i = 0; i < NAME_COUNT; ++i) block_line(canvas, NAME_STYLE, p.names[i], 42 + i * 31, look);
}

} // namespace

void draw_greetings(Typesetter& typesetter, int page, Canvas& canvas) {
    canvas = {};
    if (page == 0)
        draw_title(typesetter, canvas);
    else
        draw_page(typesetter, clamp_to(page, 1, 4), canvas);
    avoid_hidden_overlay(canvas);
}

void draw_closing(Typesetter& typesetter, Canvas& canvas) {
    canvas = {};
    julia_set(canvas, SHOW_VIOLET);
    const LetterLook fire = {SHOW_FIRE, Face::chrome, 2, 2, BLACK, 0, {0, 4, 4, 48}};
    block_line(canvas, {6, 7, 1, 3, 8, 2}, "THE END", 64, fire);
    glint(canvas, SHOW_GREY, 76, 66, 6);
    glint(canvas, SHOW_GREY, 230, 100, 4);
    running_text(typesetter, canvas, "thanks for watching - ziderev", 186, SHOW_GOLD);
    avoid_hidden_overlay(canvas);
}
