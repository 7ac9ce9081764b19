#include "show/turns.h"

#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "show/frame_clock.h"
#include "show/show_exit.h"

namespace {

// Each frame: wait for the clock, step the angle by the ticks the frame overran, render, test the key,
// step by the speed factor. direction: +1 adds, -1 subtracts (modulo 256).
void paced_frame(Angle& angle, int direction) {
    wait_frame();
    angle = turn_angle(angle, direction, uint8_t(elapsed8() - 1));
    render_frame();
    abort_if_key();
    angle = turn_angle(angle, direction, speed8());
}

} // namespace

void run_turn() {
    SceneState& s = scene_state;
    s.debug = 0;
    s.current_polygon = &textured_records[3];
    s.beta = 0;
    s.alpha = 0;
    s.pos_y = 0;
    s.pos_x = 0;
    s.pos_z = 200;
    restart_frame_clock();
    s.gamma = 64;
    while (s.gamma <= 64) paced_frame(s.gamma, -1); // ends when gamma wraps below 0
    wait_ticks(70);
}

void run_tilt() {
    SceneState& s = scene_state;
    s.gamma = 0;
    restart_frame_clock();
    s.beta = 0;
    do paced_frame(s.beta, +1);
    while (s.beta < 64);
}

void run_second_tilt() {
    SceneState& s = scene_state;
    s.current_polygon = &textured_records[4];
    restart_frame_clock();
    s.beta = 192;
    while (s.beta > 191) paced_frame(s.beta, +1); // ends when beta wraps past 255
    s.beta = 0;
    wait_ticks(140);
}
