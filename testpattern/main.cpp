// testpattern: tries the platform layer by hand and in tests. Mode 13h with a palette ramp, all 256
// colours as a grid, text, a cross-fade to a second palette and back, then a hold until a key press
// or the end of the hold time, and back to text mode.
//
// Usage: testpattern [HOLD_SECONDS]   (default 10; 0 holds until a key is pressed)
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/palette.h"
#include "engine/text/text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "platform/vga.h"
#include "testpattern/hold_argument.h"

const ProgramInfo PROGRAM_INFO = {
    .name = "testpattern",
    .usage = "[HOLD_SECONDS]",
    .summary = "tries the emulated screen: a palette grid, a fade and text",
    .about = "Mode 13h with all 256 colours as a grid, text, a cross-fade to a second palette and back,\n"
             "then a hold of HOLD_SECONDS (10 by default; 0 holds until a key) and the text screen.",
    .exit_status = "0 after a complete run, 1 after a failure.",
};

namespace {

constexpr int CELL = 12; // the colour grid: 16 x 16 cells of 12 x 12 pixels
constexpr int GRID_LEFT = 64;
constexpr int GRID_TOP = 4;
constexpr int TEXT_HOLD_REFRESHES = 35;

// Colour i: a hue wheel over 1..239, a grey ramp over 240..255, 0 black.
WordPalette day_palette() {
    WordPalette p{};
    for (int i = 1; i < 240; ++i) {
        const int h = (i - 1) * 6 * 64 / 239; // 0 .. 383: six sectors of 64
        const int sector = h / 64, f = h % 64;
        int r = 0, g = 0, b = 0;
        switch (sector) {
        case 0:
            r = 63;
            g = f;
            break;
        case 1:
            r = 63 - f;
            g = 63;
            break;
        case 2:
            g = 63;
            b = f;
            break;
        case 3:
            g = 63 - f;
            b = 63;
            break;
        case 4:
            r = f;
            b = 63;
            break;
        default:
            r = 63;
            b = 63 - f;
            break;
        }
        p.entry[i] = {int16_t(r), int16_t(g), int16_t(b)};
    }
    for (int i = 240; i < 256; ++i) {
        const int16_t v = int16_t((i - 240) * 63 / 15);
        p.entry[i] = {v, v, v};
    }
    return p;
}

Palette6 to_palette6(const WordPalette& words) {
    Palette6 p{};
    for (int i = 0; i < 256; ++i) {
        p.component[3 * i] = uint8_t(words.entry[i].red);
        p.component[3 * i + 1] = uint8_t(words.entry[i].green);
        p.component[3 * i + 2] = uint8_t(words.entry[i].blue);
    }
    return p;
}

// The same colours at dusk: darker, shifted towards red and blue.
Palette6 dusk_palette(const Palette6& day) {
    Palette6 p{};
    for (int i = 0; i < 256; ++i) {
        p.component[3 * i] = uint8_t(day.component[3 * i] * 3 / 4 + 8);
        p.component[3 * i + 1] = uint8_t(day.component[3 * i + 1] / 3);
        p.component[3 * i + 2] = uint8_t(day.component[3 * i + 2] / 2 + 12);
    }
    p.component[0] = p.component[1] = p.component[2] = 0;
    return p;
}

void draw_pattern(BackBuffer* buffer) {
    clear_back_buffer();
    for (int colour = 0; colour < 256; ++colour) {
        const int left = GRID_LEFT + (colour % 16) * CELL, top = GRID_TOP + (colour / 16) * CELL;
        for (int y = top; y < top + CELL - 1; ++y)
            for (int x = left; x < left + CELL - 1; ++x) buffer[y * SCREEN_WIDTH + x] = uint8_t(colour);
    }
    draw_text_clipped(4, 4, "TEST", 255);
    draw_text_clipped(4, 12, "PATTERN", 255);
    draw_text_clipped(-4, 180, "CLIPPED", 200);
}

int program_main(int argc, char** argv) {
    double hold_seconds = 0;
    if (!parse_hold_argument(argc, argv, hold_seconds)) return 1;
    const WordPalette start = day_palette();
    const Palette6 day = to_palette6(start);
    const Palette6 dusk = dusk_palette(day);

    BackBuffer* buffer = allocate_back_buffer();
    set_mode13(0, 0, "TESTPATTERN", start, buffer);
    draw_pattern(buffer);
    present_frame();
    fade_palette(day, dusk);
    fade_palette(dusk, day);

    // At most MAX_HOLD_SECONDS: the refresh count stays far inside int64_t.
    const int64_t end = clock_refresh_count() + int64_t(std::llround(hold_seconds * REFRESH_HZ));
    key_wait_until_refresh(hold_seconds <= 0 ? -1 : end);

    display_exit_hook();
    vga_set_mode(VIDEO_MODE_TEXT);
    console_write_text("Test pattern done.\n");
    for (int i = 0; i < TEXT_HOLD_REFRESHES; ++i) wait_retrace(); // the text screen, shown for half a second
    return 0;
}

} // namespace

extern const ProgramEntry TESTPATTERN_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
