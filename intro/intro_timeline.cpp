/*
 * Draws the show phase by phase: scrolling text, palette fades, credits, then a textured polygon
 * that turns, tilts, flies and zooms. The phases from the turn on share scene_state; each sets
 * some fields and inherits the others, so their order matters. The first tilt keeps the record and
 * distance set by run_turn, and the final zoom starts from whatever record and pos_z it finds.
 * Credits and flights hand their loops to turn_credits and fly, passing tables and pacing
 * callbacks.
 */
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
#include "show/credits_script.h"
#include "show/flight_script.h"
#include "show/paths.h"
#include "show/picture.h"
#include "show/show_exit.h"

namespace intro {

// All four texts are seven characters long, so each one written over the same texture line covers
// the one before, and the last, all spaces, blanks it.
const char* const INTRO_CREDITS[4] = {"Credits", "  for  ", "Tarnvik", "       "};

namespace {

constexpr int16_t SCROLLER_START = 320;
constexpr int16_t SCROLLER_END = -300;

uint8_t speed8() {
    return uint8_t(intro_speed);
}

} // namespace

void run_warning_scroller() {
    for (int16_t m = SCROLLER_START; m > SCROLLER_END; m = sub16(m, 1)) {
        clear_back_buffer();
        // abs keeps the remainder from going negative left of column 0: m = 319 gives 63 + 5 = 68,
        // m = -1 gives 6.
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

namespace {

// Each of intro's credits lines is a block of its own, written at line 0 of its texture 3.
const CreditLine CREDIT_LINES[4] = {
    {0, INTRO_CREDITS[0]}, {0, INTRO_CREDITS[1]}, {0, INTRO_CREDITS[2]}, {0, INTRO_CREDITS[3]}};
const CreditBlock CREDIT_BLOCKS[4] = {
    {&CREDIT_LINES[0], 1}, {&CREDIT_LINES[1], 1}, {&CREDIT_LINES[2], 1}, {&CREDIT_LINES[3], 1}};

void write_credits_line(const CreditBlock& block, int16_t n) {
    write_texture_text(block.lines[0].text, block.lines[0].line);
    trace_event("credits", "line=%d text=\"%s\"", n, block.lines[0].text);
}

void no_step() {}
bool no_overrun(Angle&) {
    return false;
}
// Two steps of beta a rendered frame, as fast as the machine renders.
constexpr CreditsPacing TWO_STEPS_A_FRAME = {no_step, no_step, no_overrun, 2};

} // namespace

void run_credits_turn(const WordPalette& palette) {
    const CreditsTurn turn = {intro_record(3),          CREDIT_BLOCKS, 4, write_credits_line, 4,
                              CreditsEnd::at_last_visit};
    turn_credits(palette, turn, TWO_STEPS_A_FRAME);
    pause_ms(1000);
    // pause_ms ignores the keyboard, so a key pressed during the pause takes effect here.
    abort_if_key();
}

void run_turn() {
    SceneState& s = scene_state;
    s.debug = 0;
    s.current_polygon = intro_record(3);
    s.beta = 0;
    s.alpha = 0;
    s.pos_y = 0;
    s.pos_x = 0;
    s.pos_z = 200;
    s.gamma = 64;
    // At speed 1 this renders 64 frames, gamma 64 down to 1; the loop ends on exactly 0, so a step
    // that does not divide 64 would jump past it and wrap.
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
    s.current_polygon = intro_record(4);
    s.beta = 192;
    // Beta counts up and the loop ends when it wraps from 255 to 0, 64 frames at speed 1.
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
    scene_state.current_polygon = intro_record(record);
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
        // Each test sees the value already lowered, so the steps add up as the plane nears: 150
        // loses 2 in a pass, 80 loses 4, 40 loses 6. From 6 they give 5, 3, 1, -2, so a frame can
        // be drawn below zero.
        if (s.pos_z < 200) s.pos_z = sub16(s.pos_z, 1);
        if (s.pos_z < 100) s.pos_z = sub16(s.pos_z, 2);
        if (s.pos_z < 50) s.pos_z = sub16(s.pos_z, 2);
        if (s.pos_z < 30) s.pos_z = sub16(s.pos_z, 3);
        render_frame();
        // A key only leaves the loop here, and the phase returns normally.
        if (key_pending()) break;
        s.pos_z = sub16(s.pos_z, 1);
    }
}

} // namespace intro
