#include "moddemo/flights.h"

#include <cstdlib>

#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "platform/keyboard.h"
#include "show/flight_path.h"
#include "show/frame_clock.h"

namespace moddemo {

namespace {

constexpr int PASSES = 4;
constexpr int16_t PASS_LENGTH = 256;

// Record 0 with the overlay, at the height both shows give their first flight.
constexpr PacedFlight FIRST_FLIGHT = {0, 1, +1, -1, +1, first_flight_height};

// The unpaced flights differ in the directions of the turns and in the height of their first and
// last passes (the middle passes keep it at 0).
struct UnpacedFlight {
    int record;
    int gamma_direction, beta_direction, alpha_direction;
    int16_t (*height)(int pass, int16_t w, int16_t yt);
};

int16_t second_flight_height(int pass, int16_t w, int16_t yt) {
    return pass == 0 ? sub16(0, yt) : pass == 3 ? sub16(0, w) : 0;
}
int16_t third_flight_height(int pass, int16_t, int16_t yt) {
    return pass == 0 ? yt : 0;
}

constexpr UnpacedFlight SECOND_FLIGHT = {1, -1, +1, +1, second_flight_height};
constexpr UnpacedFlight THIRD_FLIGHT = {2, +1, -1, +1, third_flight_height};

// zt and yt step with w (128 - w and 256 - w), by the speed factor read at the start of the pass.
bool unpaced_pass(const UnpacedFlight& flight, int pass) {
    SceneState& s = scene_state;
    int16_t w = 0, zt = 128, yt = 256;
    const int16_t dz = sub16(0, frame_clock.speed), dy = sub16(0, frame_clock.speed);
    do {
        s.gamma = turn_angle(s.gamma, flight.gamma_direction, speed8());
        s.beta = turn_angle(s.beta, flight.beta_direction, speed8());
        s.alpha = turn_angle(s.alpha, flight.alpha_direction, speed8());
        s.pos_z = add16(wrap16(std::abs(int32_t(zt))), 250); // |128 - w| + 250, as in the first flight
        s.pos_y = flight.height(pass, w, yt);
        render_frame();
        if (key_pending()) return false;
        zt = add16(zt, dz);
        yt = add16(yt, dy);
        w = add16(w, frame_clock.speed);
    } while (w < PASS_LENGTH);
    return true;
}

void run_unpaced_flight(const UnpacedFlight& flight) {
    for (int pass = 0; pass < PASSES; ++pass)
        if (!unpaced_pass(flight, pass)) return;
}

} // namespace

void run_first_flight() {
    SceneState& s = scene_state;
    s.current_polygon = &textured_records[FIRST_FLIGHT.record];
    const int16_t saved_speed = frame_clock.speed;
    s.debug = FIRST_FLIGHT.debug;
    restart_frame_clock();
    for (int pass = 0; pass < PASSES; ++pass)
        if (!run_paced_pass(FIRST_FLIGHT, pass)) break;
    frame_clock.speed = saved_speed;
    s.debug = 0;
}

void run_second_flight() {
    SceneState& s = scene_state;
    s.gamma = s.beta = s.alpha = 0;
    s.current_polygon = &textured_records[SECOND_FLIGHT.record];
    run_unpaced_flight(SECOND_FLIGHT);
}

void run_third_flight() {
    SceneState& s = scene_state;
    s.current_polygon = &textured_records[THIRD_FLIGHT.record];
    s.gamma = s.beta = s.alpha = 0;
    run_unpaced_flight(THIRD_FLIGHT);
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
