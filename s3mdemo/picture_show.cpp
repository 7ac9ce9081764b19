/*
 * Loads one picture after another into the back buffer and copies its rows into video memory, one
 * step per tick. The palette is uploaded once, before the first picture. The reveals share
 * show.reveal_row, which each sets at its start, and they read the back buffer, so a picture has
 * to be loaded before its reveal runs.
 */
#include "s3mdemo/picture_show.h"

#include <cstring>

#include "engine/display/display.h"
#include "engine/display/files.h"
#include "platform/trace.h"
#include "platform/vga.h"
#include "show/frame_clock.h"
#include "show/picture.h"

namespace s3mdemo {

namespace {

constexpr uint8_t BAR_COLOUR = 15;
// Each step copies two rows, so 100 steps cover the 200 rows.
constexpr int16_t INTERLEAVED_STEPS = 100;

struct ShowStep {
    const char* file;
    void (*reveal)();
    int16_t hold;
};
constexpr ShowStep SHOW_STEPS[] = {
    {"grrets0.raw", reveal_interleaved, 140},
    {"grrets1.raw", wipe_down, 140},
    {"grrets2.raw", wipe_up, 140},
    {"grrets3.raw", wipe_down, 140},
    {"grrets4.raw", wipe_up, 140},
    {"reveda1.raw", wipe_down, 200},
};

// The current step of the reveal that runs; written by the reveals on the program's thread.
struct PictureShowState {
    int16_t reveal_row = 0;
};
PictureShowState show;

uint8_t* screen_row(int y) {
    return vga_memory() + y * SCREEN_WIDTH;
}
void copy_row(int y) {
    std::memcpy(screen_row(y), drawing_target() + y * SCREEN_WIDTH, SCREEN_WIDTH);
}
void bar_row(int y) {
    std::memset(screen_row(y), BAR_COLOUR, SCREEN_WIDTH);
}

void trace_step(const char* reveal) {
    trace_event("reveal", "kind=%s r=%d", reveal, int(show.reveal_row));
}

void load_show_palette() {
    Palette6& palette = show_palettes.a;
    load_file("grrets1.pal", palette.component, PALETTE6_BYTES);
    // Brings 8-bit components into the palette's 6-bit range: 255 becomes 63.
    for (uint8_t& component : palette.component) component = uint8_t(component / 4);
    upload_palette(palette);
}

} // namespace

void reveal_interleaved() {
    show.reveal_row = 0;
    do {
        wait_tick();
        copy_row(2 * show.reveal_row);
        // Rows 199, 197, ... 1, while the line above takes 0, 2, ... 198; no row is copied twice.
        copy_row(SCREEN_HEIGHT - 1 - 2 * show.reveal_row);
        trace_step("interleaved");
        ++show.reveal_row;
    } while (show.reveal_row < INTERLEAVED_STEPS);
}

void wipe_down() {
    show.reveal_row = 0;
    do {
        wait_tick();
        // The next step's copy overwrites the bar. At row 199 no row follows, and the test keeps
        // the write inside the screen.
        if (show.reveal_row + 1 <= SCREEN_HEIGHT - 1) bar_row(show.reveal_row + 1);
        copy_row(show.reveal_row);
        trace_step("down");
        ++show.reveal_row;
    } while (show.reveal_row < SCREEN_HEIGHT);
}

void wipe_up() {
    show.reveal_row = SCREEN_HEIGHT - 1;
    // Ends at -1, after row 0, which needs the signed type of reveal_row.
    while (show.reveal_row >= 0) {
        wait_tick();
        if (show.reveal_row - 1 >= 0) bar_row(show.reveal_row - 1);
        copy_row(show.reveal_row);
        trace_step("up");
        --show.reveal_row;
    }
}

void run_picture_show() {
    load_show_palette();
    for (const ShowStep& step : SHOW_STEPS) {
        load_file(step.file, drawing_target(), BACK_BUFFER_BYTES);
        step.reveal();
        wait_ticks(step.hold);
    }
}

} // namespace s3mdemo
