// moddemo: the main show, with its ProTracker music. Start-up, then the opening scroller and eleven
// phases (the table at the end), then the end in text mode with exit status 1.
//
// Usage: moddemo [SPEED]   (SPEED: the speed factor of the animation, 1 by default)
#include <cstring>

#include "engine/display/display.h"
#include "engine/display/palette.h"
#include "engine/display/word_palette.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/texture64.h"
#include "kit/kit.h"
#include "moddemo/arguments.h"
#include "moddemo/credits.h"
#include "moddemo/flights.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "show/credits_turn.h"
#include "show/frame_clock.h"
#include "show/music.h"
#include "show/phase_table.h"
#include "show/picture.h"
#include "show/scroller.h"
#include "show/show_exit.h"
#include "show/turns.h"

using namespace moddemo; // the show's own phases

namespace {
constexpr const char* DATA_FILES[] = {"live.mod", "vek5.raw", "image.raw", "pal1.pal", "pal2.pal", nullptr};
} // namespace

const ProgramInfo PROGRAM_INFO = {
    .name = "moddemo",
    .usage = "[SPEED]",
    .summary = "the main show, with its ProTracker music",
    .about = "The main show: the warning scroller, the picture and its fades, the credits turn, the turns,\n"
             "flights and zoom of the textured plane, with live.mod playing. SPEED, a whole number from 1\n"
             "to 32767 (1 by default), multiplies the speed of the animation where the show steps by it.\n"
             "A key ends the show.",
    .data_files = DATA_FILES,
    .exit_status = SHOW_EXIT_STATUS,
    .refreshes_about = 6331,
    .shows_text_screen = false,
};

namespace {

// The start palette: read from the palette picture file before the mode set, set again by the
// credits turn.
WordPalette start_palette;

constexpr ScrollerStyle OPENING_SCROLLER = {5, -300, 0};

// The loops that step by the speed factor end only for a positive one.
bool take_speed(int argc, char** argv) {
    if (argc == 2) frame_clock.speed = speed_from_text(argv[1]);
    if (frame_clock.speed > 0) return true;
    console_write_error_text(
        "moddemo: SPEED must be a whole number from 1 to 32767 (usage: moddemo [SPEED])\n");
    return false;
}

void start_up() {
    read_picture_palette("vek5.raw", start_palette);
    std::memset(&credits_texture, 0, sizeof credits_texture);
    BackBuffer* buffer = allocate_back_buffer();
    set_mode13(0, 0, "VEK42", start_palette, buffer);
    build_trig_tables();
    set_render_clock(&frame_clock.elapsed, &frame_clock.speed);
    set_up_sound(false);
    start_music("live.mod", MOD_PLAYER);
    reset_frame_clock();
}

void run_picture_and_fades() {
    show_picture_in_first_palette();
    wait_ticks(140);
    fade_palette(show_palettes.a, show_palettes.b);
    wait_ticks(140);
    fade_palette(show_palettes.b, show_palettes.a);
    wait_ticks(140);
}

void run_opening_scroller() {
    run_scroller(OPENING_SCROLLER);
}

void run_credits() {
    run_credits_turn(start_palette, MODDEMO_CREDIT_BLOCKS, MODDEMO_CREDIT_BLOCK_COUNT,
                     CreditsEnd::at_last_visit);
}

void run_pause() {
    clear_back_buffer();
    present_frame();
    wait_ticks(70);
    abort_if_key();
}

// The closing frame, and a wait that a pending key ends at its first tick.
void run_end() {
    show_closing_frame();
    wait_ticks(70);
}

constexpr ShowPhase PHASES[] = {
    {"scroller", run_opening_scroller},
    {"picture", run_picture_and_fades},
    {"credits", run_credits},
    {"pause", run_pause},
    {"turn", run_turn},
    {"tilt", run_tilt},
    {"second-tilt", run_second_tilt},
    {"first-flight", run_first_flight},
    {"second-flight", run_second_flight},
    {"third-flight", run_third_flight},
    {"zoom", run_final_zoom},
    {"end", run_end},
};

int program_main(int argc, char** argv) {
    if (!take_speed(argc, argv)) return 1;
    start_up();
    run_phases(PHASES);
    return 1; // the shut-down registered by start_music runs on the way out
}

} // namespace

extern const ProgramEntry MODDEMO_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
