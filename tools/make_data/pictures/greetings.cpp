// The show's pictures: a title, four pages of greetings to groups of our own invention, and the
// closing picture. Each page pairs one background with letters in a contrasting ramp.
#include "tools/make_data/pictures/backgrounds.h"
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
     SHOW_ICE},
    {"not forgetting",
     {"Zero Page Zoo", "Teal Pelican", "Lumen Cartel", "Byte Brigadiers", "Ohm Sweet Ohm"},
     SHOW_GREEN},
};

// Letters of one ramp: bright at the top of each line, a shade darker at the baseline.
void paint_lines(Canvas& canvas, const Coverage& letters, Ramp ramp, int first_top, int line_height) {
    const int top = ramp_top_level(ramp);
    paint_shape(canvas, letters, ramp, [&](int, int y) {
        const int within = ((y - first_top) % line_height + line_height) % line_height;
        return top - within * top / (line_height * 2);
    });
}

// Chrome: a bright sky above the middle of the letters and a dark horizon with a rising ground below.
void paint_chrome(Canvas& canvas, const Coverage& letters, Ramp ramp, int cap_top, int baseline) {
    const int top = ramp_top_level(ramp);
    const int middle = (cap_top + baseline) / 2;
    paint_shape(canvas, letters, ramp, [&](int, int y) {
        if (y < middle) return top * 5 / 8 + (y - cap_top) * top * 3 / 8 / (middle - cap_top + 1);
        return top / 5 + (y - middle) * top * 3 / 5 / (baseline - middle + 1);
    });
}

void lettering(Typesetter& typesetter, Canvas& canvas, const TextStyle& style, const char* text, int baseline,
               Ramp ramp, bool chrome) {
    Coverage letters;
    draw_text_centred(typesetter, style, text, 160, baseline, letters);
    dress_letters(canvas, show_ramps(), letters, {2, 3, 3, 64});
    if (chrome)
        paint_chrome(canvas, letters, ramp, baseline - style.pixel_height * 3 / 4, baseline);
    else
        paint_lines(canvas, letters, ramp, baseline - style.pixel_height * 3 / 4, style.pixel_height);
}

void draw_title(Typesetter& typesetter, Canvas& canvas) {
    vertical_gradient(canvas, SHOW_ICE, 0, 199, 0, 160);
    starfield(canvas, 0xB1A5u, 260, 0, 110);
    const CopperBar bars[] = {{126, 7, SHOW_VIOLET, 5},
                              {141, 7, SHOW_FIRE, 5},
                              {156, 7, SHOW_GOLD, 5},
                              {171, 7, SHOW_GREEN, 5},
                              {186, 7, SHOW_ICE, 5}};
    copper_bars(canvas, bars, 5);
    lettering(typesetter, canvas, {SERIF_BOLD, 50, 10, 1}, "Greetings", 86, SHOW_ICE, true);
    lettering(typesetter, canvas, {SANS_BOLD, 13, 0, 2}, "the ziderev crew sends love to", 24, SHOW_GOLD,
              false);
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
        vertical_gradient(canvas, SHOW_FIRE, 0, 120, 120, 860);
        horizon_sun(canvas, 160, 121, 70, SHOW_GOLD);
        checker_floor(canvas, 120, SHOW_ICE, SHOW_VIOLET);
        break;
    default:
        vertical_gradient(canvas, SHOW_VIOLET, 0, 199, 0, 140);
        starfield(canvas, 0x4A5Eu, 420, 0, 199);
        shaded_ball(canvas, 300, 184, 50, SHOW_FIRE);
        break;
    }
}

void draw_page(Typesetter& typesetter, int page, Canvas& canvas) {
    const GreetingsPage& p = PAGES[page - 1];
    draw_page_background(page, canvas);
    lettering(typesetter, canvas, {SANS_BOLD, 13, 0, 2}, p.header, 24, SHOW_GREY, false);
    for (int i = 0; i < NAME_COUNT; ++i)
        lettering(typesetter, canvas, {SERIF_BOLD, 24, 0, 0}, p.names[i], 60 + i * 31, p.letters, false);
}

} // namespace

void draw_greetings(Typesetter& typesetter, int page, Canvas& canvas) {
    canvas = {};
    if (page == 0)
        draw_title(typesetter, canvas);
    else
        draw_page(typesetter, clamp_to(page, 1, 4), canvas);
}

void draw_closing(Typesetter& typesetter, Canvas& canvas) {
    canvas = {};
    vertical_gradient(canvas, SHOW_VIOLET, 0, 130, 0, 420);
    starfield(canvas, 0xE2Du, 160, 0, 70);
    checker_floor(canvas, 130, SHOW_ICE, SHOW_VIOLET);
    shaded_ball(canvas, 160, 96, 34, SHOW_GOLD);
    lettering(typesetter, canvas, {SERIF_BOLD, 46, 10, 1}, "The End", 54, SHOW_FIRE, true);
    lettering(typesetter, canvas, {SANS_BOLD, 13, 0, 2}, "thanks for watching - ziderev", 186, SHOW_GOLD,
              false);
}
