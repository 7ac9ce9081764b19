// intro: the silent show. Start-up, the ten phases (the table below), and the end in text mode with
// exit status 1.
// Command-line arguments are ignored.
#include "engine/display/display.h"
#include "engine/display/word_palette.h"
#include "engine/geometry/trig_tables.h"
#include "intro/intro_scene.h"
#include "intro/intro_timeline.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "show/phase_table.h"
#include "show/show_exit.h"

using namespace intro; // the show's own phases

namespace {
constexpr const char* DATA_FILES[] = {"vek5.raw", "image.raw", "pal1.pal", "pal2.pal", nullptr};
} // namespace

const ProgramInfo PROGRAM_INFO = {
    .name = "intro",
    .usage = "[ignored arguments]",
    .summary = "the silent intro",
    .about = "The silent intro: the scroller, the picture and its fades, the credits turn, the turns,\n"
             "flights and zoom of the textured plane. A key ends it.",
    .data_files = DATA_FILES,
    .exit_status = SHOW_EXIT_STATUS,
    .refreshes_about = 5539,
    .shows_text_screen = false,
};

namespace {
// The start palette, read from the palette picture file at start-up and set again by the credits turn.
WordPalette start_palette;

void run_credits() {
    run_credits_turn(start_palette);
}

constexpr ShowPhase PHASES[] = {
    {"scroller", run_warning_scroller},
    {"picture", run_picture_and_fades},
    {"credits", run_credits},
    {"turn", run_turn},
    {"tilt", run_tilt},
    {"second-tilt", run_second_tilt},
    {"first-flight", run_first_flight},
    {"second-flight", run_second_flight},
    {"third-flight", run_third_flight},
    {"zoom", run_final_zoom},
};

int program_main(int, char**) {
    read_picture_palette("vek5.raw", start_palette);
    BackBuffer* buffer = allocate_back_buffer();
    set_mode13(0, 0, "VEK42", start_palette, buffer);
    // A key or the last phase ends the show back in text mode; a failed file read leaves the display
    // as it is, since intro has nothing else to shut down.
    platform_at_exit(leave_graphics_mode);
    build_trig_tables();
    use_intro_scene();
    run_phases(PHASES);
    return 1;
}

} // namespace

extern const ProgramEntry INTRO_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
