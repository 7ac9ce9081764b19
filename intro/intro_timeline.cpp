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

// One flight's script: the direction of each angle's turn and the height on its first and last pass
// (the middle passes keep the height at 0).
struct FlightScript {
    int record;
    int gamma_direction, beta_direction, alpha_direction;
    int16_t (*first_pass_height)(int16_t w);
    int16_t (*last_pass_height)(int16_t w);
};

int16_t height_falling(int16_t w) {
    return sub16(256, w);
}
int16_t height_rising_from_below(int16_t w) {
    return sub16(w, 256);
}
int16_t height_w(int16_t w) {
    return w;
}
int16_t height_minus_w(int16_t w) {
    return sub16(0, w);
}
int16_t height_zero(int16_t) {
    return 0;
}

constexpr FlightScript FLIGHTS[3] = {
    {0, +1, -1, +1, height_falling, height_w},
    {1, -1, +1, +1, height_rising_from_below, height_minus_w},
    {2, +1, -1, +1, height_falling, height_zero},
};

void run_flight(const FlightScript& flight) {
    SceneState& s = scene_state;
    s.current_polygon = &intro_records[flight.record];
    for (int pass = 0; pass < 4; ++pass) {
        for (int16_t w = 0; w < 256; w = add16(w, intro_speed)) {
            s.gamma = turn_angle(s.gamma, flight.gamma_direction, speed8());
            s.beta = turn_angle(s.beta, flight.beta_direction, speed8());
            s.alpha = turn_angle(s.alpha, flight.alpha_direction, speed8());
            s.pos_z = add16(int16_t(std::abs(128 - w)), 250);
            s.pos_y = pass == 0 ? flight.first_pass_height(w) : pass == 3 ? flight.last_pass_height(w) : 0;
            render_frame();
            if (key_pending()) return; // the pass and the flight end; the show goes on
        }
    }
}

} // namespace

void run_first_flight() {
    run_flight(FLIGHTS[0]);
}
void run_second_flight() {
    run_flight(FLIGHTS[1]);
}
void run_third_flight() {
    run_flight(FLIGHTS[2]);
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
