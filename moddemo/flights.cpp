/*
 * Drives the textured plane through three curve flights, a closing zoom and a last still frame,
 * all by changing the shared scene state that render_frame draws from. The order of calls matters:
 * the zoom selects no record and starts from whatever depth is left, so it relies on the third
 * flight before it.
 */
#include "moddemo/flights.h"

#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "platform/keyboard.h"
#include "show/flight_pacing.h"
#include "show/frame_clock.h"

namespace moddemo {

namespace {

void show_record(int record) {
    scene_state.current_polygon = &textured_records[record];
}
void level_the_angles() {
    scene_state.gamma = scene_state.beta = scene_state.alpha = 0;
}

} // namespace

void run_first_flight() {
    SceneState& s = scene_state;
    show_record(0);
    // The later flights and the zoom step by this value, so it must outlive the pacing.
    const int16_t saved_speed = frame_clock.speed;
    s.debug = 1;
    restart_frame_clock();
    fly(FLIGHT_CURVES[0], PACED_BY_FRAME_CLOCK);
    frame_clock.speed = saved_speed;
    s.debug = 0;
}

void run_second_flight() {
    level_the_angles();
    show_record(1);
    fly(FLIGHT_CURVES[1], UNPACED_BY_SPEED);
}

void run_third_flight() {
    show_record(2);
    level_the_angles();
    fly(FLIGHT_CURVES[2], UNPACED_BY_SPEED);
}

void run_final_zoom() {
    SceneState& s = scene_state;
    s.pos_y = 0;
    s.pos_x = 0;
    s.gamma = s.beta = s.alpha = 0;
    const int16_t step = frame_clock.speed;
    const int16_t double_step = wrap16(2 * int32_t(step)), triple_step = wrap16(3 * int32_t(step));
    // Each test sees what the tests before it left: below 30 a frame takes up to ten steps off.
    while (s.pos_z > 0) {
        // With step 1, a depth of 31 falls to 30, 28, 26 and 23, is drawn there, then drops to 21.
        // A step of 0 would leave only a key to end the loop.
        if (s.pos_z < 200) s.pos_z = sub16(s.pos_z, step);
        if (s.pos_z < 100) s.pos_z = sub16(s.pos_z, double_step);
        if (s.pos_z < 50) s.pos_z = sub16(s.pos_z, double_step);
        if (s.pos_z < 30) s.pos_z = sub16(s.pos_z, triple_step);
        render_frame();
        if (key_pending()) break;
        s.pos_z = sub16(s.pos_z, double_step);
    }
}

void show_closing_frame() {
    scene_state.pos_z = 5;
    render_frame();
}

} // namespace moddemo
