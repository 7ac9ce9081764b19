// s3mdemo: the second show, with its Scream Tracker 3 music. A start-up text screen, the sound set-up
// in text mode, the 3D phases, the warning scroller, the picture with two lines of text, the credits
// turn, the picture show, and the closing logo in text mode; exit status 1.
//
// Usage: s3mdemo [-c]   (-c: the sound kit's set-up menu before the show)
#include <cstring>

#include "engine/display/display.h"
#include "engine/display/word_palette.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/texture64.h"
#include "kit/kit.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "platform/vga.h"
#include "s3mdemo/arguments.h"
#include "s3mdemo/flights.h"
#include "s3mdemo/picture_lines.h"
#include "s3mdemo/picture_show.h"
#include "s3mdemo/texts.h"
#include "show/credits_turn.h"
#include "show/frame_clock.h"
#include "show/music.h"
#include "show/phase_table.h"
#include "show/scroller.h"
#include "show/show_exit.h"
#include "show/turns.h"

using namespace s3mdemo; // the show's own phases

namespace {
constexpr const char* DATA_FILES[] = {
    "gripnel.s3m", "vek5.raw",    "image.raw",   "pal1.pal",    "pal2.pal",    "grrets1.pal", "grrets0.raw",
    "grrets1.raw", "grrets2.raw", "grrets3.raw", "grrets4.raw", "reveda1.raw", nullptr};
} // namespace

const ProgramInfo PROGRAM_INFO = {
    .name = "s3mdemo",
    .usage = "[-c]",
    .summary = "the second show, with its Scream Tracker 3 music",
    .about = "The second show: a start-up text, the turns and flights of the textured plane, the warning\n"
             "scroller, the picture with two lines of text, the credits turn, a picture show and a closing\n"
             "logo in text mode, with gripnel.s3m playing. A first argument of exactly -c opens the sound\n"
             "set-up menu before the show. A key ends the show.",
    .data_files = DATA_FILES,
    .exit_status = SHOW_EXIT_STATUS,
    .refreshes_about = 9974,
};

namespace {

// The start palette: read from the palette picture file in text mode, used for the mode set and set
// again by the credits turn.
WordPalette start_palette;

constexpr const char* OVERLAY_FORMAT = "BUG bet:%d y:%d z:%d skip:%u";
constexpr int START_PAUSE_RETRACES = 200;
// Colours 16..48, on to m = -399, and a frame counts at most 5 ticks.
constexpr ScrollerStyle WARNING_SCROLLER = {16, -400, 5};

void show_start_text() {
    vga_set_mode(VIDEO_MODE_TEXT);
    console_write_text(START_TEXT);
    console_write_text("\n");
    for (int i = 0; i < START_PAUSE_RETRACES; ++i) wait_retrace(); // no key test
}

// Unlike moddemo, the sound is set up in text mode (so that the menu is readable) before the mode set.
void start_up(int argc, char** argv) {
    show_start_text();
    read_picture_palette("vek5.raw", start_palette);
    std::memset(&credits_texture, 0, sizeof credits_texture);
    build_trig_tables();
    set_overlay_format(OVERLAY_FORMAT);
    set_render_clock(&frame_clock.elapsed, &frame_clock.speed);
    set_up_sound(menu_asked(argc, argv));
    BackBuffer* buffer = allocate_back_buffer();
    set_mode13(0, 0, "VEK42", start_palette, buffer);
    start_music("gripnel.s3m", S3M_PLAYER);
    reset_frame_clock();
}

// The logo in text mode. The music stops after it, on the way out (shut_down_show).
void show_end_logo() {
    leave_graphics_mode();
    console_write_text(END_LOGO);
    console_write_text("\n");
    // One refresh with the logo on the text screen, so that the scan-out shows it to the window and the
    // capture before the program ends; on the PC it simply stayed on the screen.
    wait_retrace();
}

void run_warning_scroller() {
    restart_frame_clock();
    run_scroller(WARNING_SCROLLER);
}

void run_credits() {
    run_credits_turn(start_palette, S3MDEMO_CREDIT_BLOCKS, S3MDEMO_CREDIT_BLOCK_COUNT,
                     CreditsEnd::back_at_zero);
    wait_ticks(70);
}

constexpr ShowPhase PHASES[] = {
    {"turn", run_turn},
    {"tilt", run_tilt},
    {"second-tilt", run_second_tilt},
    {"first-flight", run_first_flight},
    {"second-flight", run_second_flight},
    {"third-flight", run_third_flight},
    {"zoom", run_final_zoom},
    {"scroller", run_warning_scroller},
    {"picture", run_picture_with_lines},
    {"credits", run_credits},
    {"picture-show", run_picture_show},
    {"logo", show_end_logo},
};

int program_main(int argc, char** argv) {
    start_up(argc, argv);
    run_phases(PHASES);
    return 1; // the shut-down registered by start_music runs on the way out
}

} // namespace

extern const ProgramEntry S3MDEMO_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
