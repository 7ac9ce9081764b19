// planetour: the engine's plane in every style, turning and moving, a short scripted sequence to look at.
// Each of the eight records (flat, shaded, textured 0..5) is shown for 96 frames; the credits texture
// carries two lines of text. Run it headless with --capture=DIR to get the frames as PNG files.
#include "engine/display/display.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "engine/text/text.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/programs.h"
#include "platform/vga.h"

const ProgramInfo PROGRAM_INFO = {
    .name = "planetour",
    .usage = "",
    .summary = "the engine's plane in every style, turning",
    .about = "Each of the eight polygon records (flat, shaded, textured 0 to 5) turning and moving for 96\n"
             "frames; run it headless with --capture=DIR to get the frames as pictures.",
    .exit_status = "0 after a complete run, 1 after a failure.",
    .shows_text_screen = false,
};

namespace {

constexpr int FRAMES_PER_RECORD = 96;

// A grey-blue ramp with the colours the records use: 56 flat, 5..58 shaded, 63 overlay, 80 credits
// text, 85..170 texture gradients, 255 white.
WordPalette tour_palette() {
    WordPalette p{};
    for (int i = 1; i < 256; ++i) p.entry[i] = {int16_t(i / 5), int16_t(i / 4), int16_t(20 + i / 6)};
    for (int i = 85; i <= 170; ++i)
        p.entry[i] = {int16_t((i - 85) * 63 / 85), int16_t(20 + (i - 85) / 3), int16_t(63 - (i - 85) / 2)};
    p.entry[56] = {63, 40, 0};
    p.entry[63] = {63, 63, 0};
    p.entry[80] = {63, 63, 63};
    p.entry[255] = {63, 63, 63};
    return p;
}

const PolygonRecord* record_of_step(int step) {
    if (step == 0) return &flat_record;
    if (step == 1) return &shaded_record;
    return &textured_records[step - 2];
}

int program_main(int, char**) {
    const WordPalette palette = tour_palette();
    BackBuffer* buffer = allocate_back_buffer();
    set_mode13(0, 0, "PLANETOUR", palette, buffer);
    build_trig_tables();
    write_texture_text(" PLANE  ", 0);
    write_texture_text("  TOUR  ", 2);
    SceneState& s = scene_state;
    s.debug = 1;
    for (int step = 0; step < 2 + TEXTURED_RECORD_COUNT && !key_pending(); ++step) {
        s.current_polygon = record_of_step(step);
        for (int frame = 0; frame < FRAMES_PER_RECORD && !key_pending(); ++frame) {
            s.alpha = Angle(s.alpha + 1);
            s.beta = Angle(s.beta + 2);
            s.gamma = Angle(s.gamma + 3);
            const int swing = frame < FRAMES_PER_RECORD / 2 ? frame : FRAMES_PER_RECORD - frame;
            s.pos_z = int16_t(260 - 3 * swing);
            render_frame();
        }
    }
    vga_set_mode(VIDEO_MODE_TEXT);
    return 0;
}

} // namespace

extern const ProgramEntry PLANETOUR_PROGRAM = {.info = PROGRAM_INFO, .run = program_main};
