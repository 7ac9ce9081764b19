/*
 * Flies four passes, taking turn directions and height from a FlightCurve and the steps from a
 * FlightPacing. Each frame's angles and position go into scene_state before render_frame draws
 * them. The angles add up across passes, while w restarts at 0.
 */
#include "show/flight_script.h"

#include <cstdlib>

#include "engine/scene/render_frame.h"
#include "platform/keyboard.h"

namespace {

constexpr int PASSES = 4;
constexpr int16_t PASS_LENGTH = 256;

int16_t first_flight_height(int pass, int16_t w) {
    // Pass 0 goes from 256 at w = 0 to 1 at w = 255, close to the 0 that follows.
    return pass == 0 ? sub16(256, w) : pass == 3 ? w : 0;
}
int16_t second_flight_height(int pass, int16_t w) {
    return pass == 0 ? sub16(w, 256) : pass == 3 ? sub16(0, w) : 0;
}
int16_t third_flight_height(int pass, int16_t w) {
    return pass == 0 ? sub16(256, w) : 0;
}

bool fly_pass(const FlightCurve& flight, const FlightPacing& pacing, int pass) {
    SceneState& s = scene_state;
    int16_t w = 0;
    do {
        w = add16(w, pacing.before_frame());
        // Read after before_frame, because the paced version sets speed there; read earlier, it
        // would give the previous frame's ticks.
        const uint8_t step = pacing.angle_step();
        s.gamma = turn_angle(s.gamma, flight.gamma_direction, step);
        s.beta = turn_angle(s.beta, flight.beta_direction, step);
        s.alpha = turn_angle(s.alpha, flight.alpha_direction, step);
        s.pos_z = flight_depth(w);
        s.pos_y = flight.height(pass, w);
        render_frame();
        if (key_pending()) return false;
        w = add16(w, pacing.w_step());
    } while (w < PASS_LENGTH);
    return true;
}

} // namespace

const FlightCurve FLIGHT_CURVES[3] = {
    {+1, -1, +1, first_flight_height},
    {-1, +1, +1, second_flight_height},
    {+1, -1, +1, third_flight_height},
};

int16_t flight_depth(int16_t w) {
    // Widened to 32 bits before abs, since 32768 does not fit in int16_t.
    return add16(wrap16(std::abs(int32_t(sub16(128, w)))), 250);
}

bool fly(const FlightCurve& flight, const FlightPacing& pacing) {
    for (int pass = 0; pass < PASSES; ++pass)
        if (!fly_pass(flight, pacing, pass)) return false;
    return true;
}
