#include "intro/intro_timeline.h"

#include <cstdlib>

#include "engine/display/display.h"
#include "engine/display/palette.h"
#include "engine/geometry/fixed14.h"
#include "engine/geometry/trig_tables.h"
#include "engine/scene/render_frame.h"
#include "engine/text/text.h"
#include "intro/intro_scene.h"
#include "intro/intro_waits.h"
#include "platform/keyboard.h"
#include "platform/trace.h"
#include "show/flight_script.h"
#include "show/paths.h"
#include "show/picture.h"
#include "show/show_exit.h"

namespace intro {

const char* const INTRO_CREDITS[4] = {"Credits", "  for  ", "Tarnvik", "       "};

namespace {

constexpr int16_t SCROLLER_START = 320;
constexpr int16_t SCROLLER_END = -300;
constexpr int CREDITS_BETA = 74;

uint8_t speed8() {
    return uint8_t(intro_speed);
}

} // namespace

void run_warning_scroller() {
    for (int16_t m = SCROLLER_START; m > SCROLLER_END; m = sub16(m, 1)) {
        clear_back_buffer();
        const uint8_t colour = uint8_t(std::abs(m) % 64 + 5); // a sawtooth over 5..68
        const int16_t row = scroller_row(m);
        draw_text_clipped(m, row, WARNING_TEXT, colour);
        trace_event("scroller", "m=%d row=%d colour=%u", m, row, unsigned(colour));
        wait_retrace();
        present_frame();
        abort_if_key();
    }
}

void run_picture_and_fades() {
    show_picture_in_first_palette();
    pause_ms(2000);
    fade_palette(show_palettes.a, show_palettes.b);
    pause_ms(2000);
    fade_palette(show_palettes.b, show_palettes.a);
    pause_ms(2000);
}

void run_credits_turn(const WordPalette& palette) {
    SceneState& s = scene_state;
    set_word_palette(palette);
    s.debug = 1;
    s.current_polygon = &intro_records[3];
    int16_t block = 0;
    s.gamma = 0;
    s.alpha = 0;
    s.beta = CREDITS_BETA;
    for (;;) {
        if (s.beta == CREDITS_BETA) {
            if (block <= 3) {
                write_texture_text(INTRO_CREDITS[block], 0);
                trace_event("credits", "line=%d text=\"%s\"", block, INTRO_CREDITS[block]);
            }
            block = add16(block, 1);
        }
        const int16_t d = int16_t(64 - s.beta);
        s.pos_z = credits_depth(d);
        s.pos_y = credits_height(d);
        render_frame();
        abort_if_key();
        if (block == 4) break;
        s.beta = Angle(s.beta - 2);
    }
    pause_ms(1000);
    abort_if_key();
}

void run_turn() {
    SceneState& s = scene_state;
    s.debug = 0;
    s.current_polygon = &intro_records[3];
    s.beta = 0;
    s.alpha = 0;
    s.pos_y = 0;
    s.pos_x = 0;
    s.pos_z = 200;
    s.gamma = 64;
    while (s.gamma > 0) {
        render_frame();
        s.gamma = Angle(s.gamma - speed8());
    }
    pause_ms(2000);
}

void run_tilt() {
    SceneState& s = scene_state;
    s.beta = 0;
    while (s.beta < 64) {
        render_frame();
        s.beta = Angle(s.beta + speed8());
    }
}

void run_second_tilt() {
    SceneState& s = scene_state;
    s.current_polygon = &intro_records[4];
    s.beta = 192;
    while (s.beta > 0) {
        render_frame();
        s.beta = Angle(s.beta + speed8());
    }
    pause_ms(2000);
}

namespace {

int16_t no_wait() {
    return 0;
}
int16_t speed16() {
    return intro_speed;
}
// One fixed step of the speed factor per rendered frame, as fast as the machine renders.
constexpr FlightPacing ONE_STEP_A_FRAME = {no_wait, speed8, speed16};

// Before each flight only the record is set; the angles go on from where they are.
void fly_with_record(int flight, int record) {
    scene_state.current_polygon = &intro_records[record];
    fly(FLIGHT_CURVES[flight], ONE_STEP_A_FRAME);
}

} // namespace

void run_first_flight() {
    fly_with_record(0, 0);
}
void run_second_flight() {
    fly_with_record(1, 1);
}
void run_third_flight() {
    fly_with_record(2, 2);
}

void run_final_zoom() {
    SceneState& s = scene_state;
    s.pos_y = 0;
    s.pos_x = 0;
    s.gamma = s.beta = s.alpha = 0;
    while (s.pos_z > 0) {
        if (s.pos_z < 200) s.pos_z = sub16(s.pos_z, 1);
        if (s.pos_z < 100) s.pos_z = sub16(s.pos_z, 2);
        if (s.pos_z < 50) s.pos_z = sub16(s.pos_z, 2);
        if (s.pos_z < 30) s.pos_z = sub16(s.pos_z, 3);
        render_frame();
        if (key_pending()) break;
        s.pos_z = sub16(s.pos_z, 1);
    }
}

} // namespace intro
