// The show's pictures: a title, four pages of greetings to groups of our own invention, and the
// closing picture. Each page pairs one background with letters in a contrasting ramp, and has a layout
// and a lettering of its own.
#include <algorithm>
#include <cstring>
#include <iterator>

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
    {"GREETINGS TO",
     {"Bitplane Botanists", "Scanline Choir", "Dither Monks", "Copperwolf", "Retrace Riders"},
     SHOW_FIRE},
    {"AND TO",
     {"Sinewave Sisters", "Vector Bakery", "Glimmerfrost", "Blitter Farmers", "Null Harbour"},
     SHOW_GOLD},
    {"HELLO TO",
     {"Rasterhund", "Six Foot Sprites", "Modem Gardeners", "Palette Pilots", "Quiet Vertex"},
     SHOW_GREY}, // silver with a gold rim: cyan clashed with the sunset and the green hills
    {"NOT FORGETTING",
     {"Zero Page Zoo", "Byte Brigadiers", "Lumen Cartel", "Teal Pelican", "Ohm Sweet Ohm"},
     SHOW_GREEN},
};

enum class Align { left, centre, right };

int aligned_left(const BlockStyle& style, const char* text, int x, Align align) {
    const int width = block_text_width(style, text);
    return align == Align::left ? x : align == Align::centre ? x - width / 2 : x - width + 1;
}

// The small line of each page in the narrow letters, one pixel a cell, lit flat with a dark rim and a
// shadow.
constexpr BlockStyle CAPTION_STYLE = {1, 1, 1, 0, 8, 0, LetterGrid::narrow};

void caption(Canvas& canvas, const char* text, int x, int top, Align align, Ramp ramp,
             const BlockStyle& style = CAPTION_STYLE) {
    Coverage letters;
    draw_block_text(style, text, aligned_left(style, text, x, align), top, letters);
    dress_letters(canvas, show_ramps(), letters, {1, 1, 1, 64});
    const int level = ramp_top_level(ramp), fall = 24 * style.cell_height;
    paint_shape(canvas, letters, ramp, [&](int, int y) { return level - (y - top) * level / fall; });
}

// A line of the pixel letters dressed in the look; the face's fall from light to dark runs over rows
// face_top..face_bottom.
void block_line(Canvas& canvas, const BlockStyle& style, const char* text, int left, int top,
                const LetterLook& look, int face_top, int face_bottom) {
    Coverage letters;
    draw_block_text(style, text, left, top, letters);
    draw_bevelled_letters(canvas, show_ramps(), letters, face_top, face_bottom, look);
}

void block_line(Canvas& canvas, const BlockStyle& style, const char* text, int x, int top, Align align,
                const LetterLook& look) {
    block_line(canvas, style, text, aligned_left(style, text, x, align), top, look, top,
               top + block_text_height(style) - 1);
}

constexpr Ramp BLACK = SHOW_GREY;

// The title's bars, each row's shade set by hand in 1/64 of its ramp: a violet tube lit from above, a
// wide glassy fire bar with a sharp middle, a narrow gold band, a broad soft green one lit from below
// and a thin ice bar with a hot core. Each rises to one brightest row and falls again.
constexpr int VIOLET_ROWS[13] = {5, 14, 27, 41, 54, 64, 60, 52, 43, 33, 23, 13, 4};
constexpr int FIRE_ROWS[17] = {3, 7, 12, 18, 25, 33, 42, 53, 64, 55, 47, 40, 33, 25, 17, 10, 4};
constexpr int GOLD_ROWS[11] = {8, 20, 34, 46, 55, 64, 57, 47, 35, 22, 9};
constexpr int GREEN_ROWS[19] = {4, 9, 14, 20, 26, 32, 39, 46, 53, 59, 64, 60, 54, 47, 39, 30, 21, 12, 5};
constexpr int ICE_ROWS[15] = {3, 6, 10, 15, 21, 30, 44, 64, 46, 33, 23, 15, 9, 5, 2};
constexpr RasterBar TITLE_BARS[TITLE_BAR_COUNT] = {{SHOW_VIOLET, TITLE_BAR_HEIGHTS[0], VIOLET_ROWS},
                                                   {SHOW_FIRE, TITLE_BAR_HEIGHTS[1], FIRE_ROWS},
                                                   {SHOW_GOLD, TITLE_BAR_HEIGHTS[2], GOLD_ROWS},
                                                   {SHOW_GREEN, TITLE_BAR_HEIGHTS[3], GREEN_ROWS},
                                                   {SHOW_ICE, TITLE_BAR_HEIGHTS[4], ICE_ROWS}};
static_assert(std::size(VIOLET_ROWS) == TITLE_BAR_HEIGHTS[0] &&
              std::size(FIRE_ROWS) == TITLE_BAR_HEIGHTS[1] && std::size(GOLD_ROWS) == TITLE_BAR_HEIGHTS[2] &&
              std::size(GREEN_ROWS) == TITLE_BAR_HEIGHTS[3] && std::size(ICE_ROWS) == TITLE_BAR_HEIGHTS[4]);

// The title's night: knots of stars in the corners and low on the right, a thin scatter between them
// and a few bright ones placed by hand, away from the letters.
void draw_title_stars(Canvas& canvas) {
    constexpr StarCluster CLUSTERS[] = {{34, 16, 26, 46},   {278, 30, 30, 60}, {296, 104, 18, 22},
                                        {150, 110, 34, 30}, {18, 102, 14, 16}, {196, 10, 16, 14}};
    clustered_stars(canvas, 0xB1A5u, CLUSTERS, int(std::size(CLUSTERS)), 150, 0, TITLE_BARS_TOP - 10);
    glint(canvas, SHOW_GREY, 246, 12, 4);
    glint(canvas, SHOW_GREY, 52, 108, 3);
    glint(canvas, SHOW_GREY, 122, 8, 2);
    glint(canvas, SHOW_GREY, 304, 70, 2);
    glint(canvas, SHOW_GREY, 20, 40, 1);
}

void draw_title(Canvas& canvas) {
    vertical_gradient(canvas, SHOW_ICE, 0, TITLE_BARS_TOP - 1, 0, 150);
    draw_title_stars(canvas);
    raster_bars(canvas, TITLE_BARS_TOP, TITLE_BARS, TITLE_BAR_COUNT);
    const LetterLook chrome = {SHOW_ICE, Face::chrome, 2, 2, BLACK, 0, {0, 3, 3, 72}};
    constexpr BlockStyle TITLE = {5, 6, 1, 3, 8, 2};
    Coverage letters;
    draw_block_text(TITLE, "GREETINGS", aligned_left(TITLE, "GREETINGS", 160, Align::centre), 52, letters);
    fill_notches(letters, 1);
    draw_bevelled_letters(canvas, show_ramps(), letters, 52, 52 + block_text_height(TITLE) - 1, chrome);
    glint(canvas, SHOW_GREY, 62, 54, 6);
    glint(canvas, SHOW_GREY, 204, 53, 4);
    glint(canvas, SHOW_GREY, 262, 84, 5);
    caption(canvas, "THE ZIDEREV CREW SENDS LOVE TO", 160, 22, Align::centre, SHOW_GOLD);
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
        sunset_over_hills(canvas, SHOW_FIRE, SHOW_VIOLET, SHOW_GREEN);
        break;
    default:
        vertical_gradient(canvas, SHOW_VIOLET, 0, 199, 0, 140);
        starfield(canvas, 0x4A5Eu, 420, 0, 199);
        planet(canvas, 282, 156, 60, SHOW_FIRE);
        break;
    }
}

// Page 1: a staircase of leaning names, each opening with a taller gold initial.
void draw_staircase(Canvas& canvas, const GreetingsPage& p) {
    constexpr BlockStyle NAME = {2, 3, 1, 5, 8, 1, LetterGrid::block, true};
    constexpr BlockStyle INITIAL = {3, 4, 1, 5, 8, 1, LetterGrid::block, true};
    const LetterLook body = {p.letters, Face::glow, 1, 1, BLACK, 0, {0, 2, 2, 40}, true};
    const LetterLook initial = {SHOW_GOLD, Face::chrome, 1, 1, BLACK, 0, {0, 2, 2, 40}, true};
    caption(canvas, p.header, 14, 12, Align::left, SHOW_GOLD);
    for (int i = 0; i < NAME_COUNT; ++i) {
        const int top = 36 + i * 31, left = 12 + i * 24;
        const int initial_top = top - (block_text_height(INITIAL) - block_text_height(NAME));
        const char first[2] = {p.names[i][0], 0};
        // The initial sits on the name's baseline and leans with it: its foot starts where the name's does.
        block_line(canvas, INITIAL, first, left, initial_top, Align::left, initial);
        const int after = left + block_text_width(INITIAL, first) -
                          block_text_height(INITIAL) * INITIAL.slant / 16 + NAME.spacing * NAME.cell;
        block_line(canvas, NAME, p.names[i] + 1, after, top, Align::left, body);
    }
}

// Page 2: the names framing the tunnel's calm middle, where the caption sits.
void draw_frame_around_centre(Canvas& canvas, const GreetingsPage& p) {
    constexpr BlockStyle LEAD = {3, 3, 1, 0, 8, 1, LetterGrid::narrow};
    constexpr BlockStyle NAME = {2, 2, 1, 0, 8, 1, LetterGrid::narrow};
    const LetterLook look = {p.letters, Face::chrome, 1, 1, BLACK, 0, {0, 2, 2, 48}};
    block_line(canvas, LEAD, p.names[0], 160, 10, Align::centre, look);
    block_line(canvas, NAME, p.names[1], 12, 54, Align::left, look);
    block_line(canvas, NAME, p.names[2], 308, 54, Align::right, look);
    block_line(canvas, NAME, p.names[3], 12, 134, Align::left, look);
    block_line(canvas, NAME, p.names[4], 308, 134, Align::right, look);
    constexpr BlockStyle WORDS = {2, 2, 1, 0, 8, 0, LetterGrid::narrow}; // a size the eye finds at once
    caption(canvas, p.header, 160, 100 - block_text_height(WORDS) / 2, Align::centre, SHOW_GREY, WORDS);
}

// Page 3: a block of wide names in the sky, each line at its own width and centred, set as a
// signwriter would rather than stretched to the longest.
void draw_centred_block(Canvas& canvas, const GreetingsPage& p) {
    constexpr BlockStyle WIDE = {3, 2, 1, 0, 8, 2};
    const LetterLook look = {p.letters,    Face::chrome, 1, 1, SHOW_GOLD, ramp_top_level(SHOW_GOLD) * 3 / 4,
                             {0, 2, 3, 32}};
    caption(canvas, p.header, 160, 14, Align::centre, SHOW_GOLD);
    Coverage letters;
    for (int i = 0; i < NAME_COUNT; ++i) {
        const char* name = p.names[i];
        draw_block_text(WIDE, name, 160 - block_text_width(WIDE, name) / 2, 30 + i * 24, letters);
    }
    // One face for the whole block, as if it were one chrome plate: sky above, horizon, ground below.
    draw_bevelled_letters(canvas, show_ramps(), letters, 30, 30 + 4 * 24 + block_text_height(WIDE) - 1, look);
}

// Neon tubes: a white-hot core, coloured edges and a soft glow around the letters.
void draw_neon(Canvas& canvas, const Coverage& letters, Ramp ramp) {
    // A tube's glow is bright close to the glass and gone within a few pixels, so the counters and the
    // gaps between letters stay dark and each letter keeps its own halo instead of one slab of light.
    Coverage glow;
    dilate(letters, 2, glow);
    blur(glow, 2, 2);
    const int top = ramp_top_level(ramp);
    const RampSet ramps = show_ramps();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int c = cover(glow, x, y);
            if (cover(letters, x, y) >= 128 || c < 16) continue;
            // Over the planet the glow only brightens and gives way to its lit side; a star behind
            // the light is drowned in it, so no grey point shows through the halo.
            const int level = top * 5 / 8 * c / 255 * c / 255;
            const uint8_t under = pixel(canvas, x, y);
            const bool planet = under >= SHOW_FIRE.first && under < SHOW_FIRE.first + SHOW_FIRE.count;
            if (planet && level_share(ramps, under) * top / 256 >= level) continue;
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    auto ink = [&](int x, int y) { return on_screen(x, y) && cover(letters, x, y) >= 128; };
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (!ink(x, y)) continue;
            const bool edge = !ink(x - 1, y) || !ink(x + 1, y) || !ink(x, y - 1) || !ink(x, y + 1);
            // The glass takes whole palette entries, one step for the rim and the top for the core:
            // a dither pattern there reads as grain on what should be clean light.
            const int rim = 16 * ((ramp.count - 1) * 3 / 4);
            pixel(canvas, x, y) = ramp_pixel(ramp, edge ? rim : top, x, y);
        }
}

// Page 4: neon names down the left of the sky, away from the planet, each set a little further in.
void draw_neon_column(Canvas& canvas, const GreetingsPage& p) {
    constexpr BlockStyle NEON = {3, 2, 1, 3, 16, 0, LetterGrid::narrow};
    Coverage letters;
    for (int i = 0; i < NAME_COUNT; ++i)
        draw_block_text(NEON, p.names[i], 16 + (i % 2) * 20, 34 + i * 32, letters);
    draw_neon(canvas, letters, p.letters);
    caption(canvas, p.header, 16, 14, Align::left, SHOW_VIOLET);
}

void draw_page(int page, Canvas& canvas) {
    const GreetingsPage& p = PAGES[page - 1];
    draw_page_background(page, canvas);
    switch (page) {
    case 1:
        draw_staircase(canvas, p);
        break;
    case 2:
        draw_frame_around_centre(canvas, p);
        break;
    case 3:
        draw_centred_block(canvas, p);
        break;
    default:
        draw_neon_column(canvas, p);
        break;
    }
}

} // namespace

void draw_greetings(Typesetter&, int page, Canvas& canvas) {
    canvas = {};
    if (page == 0)
        draw_title(canvas);
    else
        draw_page(clamp_to(page, 1, 4), canvas);
    avoid_hidden_overlay(canvas);
}

void draw_closing(Typesetter&, Canvas& canvas) {
    canvas = {};
    dusk_over_ridge(canvas, SHOW_VIOLET, SHOW_GREY);
    const LetterLook fire = {SHOW_FIRE, Face::chrome, 2, 2, BLACK, 0, {0, 4, 4, 48}};
    block_line(canvas, {6, 7, 1, 3, 8, 2}, "THE END", 160, 64, Align::centre, fire);
    glint(canvas, SHOW_GREY, 76, 66, 6);
    glint(canvas, SHOW_GREY, 230, 100, 4);
    caption(canvas, "THANKS FOR WATCHING - ZIDEREV", 160, 180, Align::centre, SHOW_GOLD);
    avoid_hidden_overlay(canvas);
}
