/*
 * Derives depth and height from w and runs one pass on the frame clock, setting scene_state before
 * each render_frame. The angles carry over from pass to pass, while w starts again at 0.
 */
#include "show/flight_path.h"

#include <cstdlib>

#include "engine/scene/render_frame.h"
#include "platform/keyboard.h"
#include "show/frame_clock.h"

namespace {
constexpr int16_t PASS_LENGTH = 256;
} // namespace

int16_t flight_depth(int16_t w) {
    // w = 0 gives 378, w = 128 gives 250.
    return add16(wrap16(std::abs(int32_t(sub16(128, w)))), 250);
}

int16_t first_flight_height(int pass, int16_t w) {
    return pass == 0 ? sub16(256, w) : pass == 3 ? w : 0;
}

bool run_paced_pass(const PacedFlight& flight, int pass) {
    SceneState& s = scene_state;
    int16_t w = 0;
    do {
        wait_frame();
        frame_clock.speed = elapsed16();
        // A frame can be drawn beyond the pass length: from w = 255, a frame of 3 ticks draws at
        // 257.
        w = add16(w, sub16(elapsed16(), 1));
        s.gamma = turn_angle(s.gamma, flight.gamma_direction, speed8());
        s.beta = turn_angle(s.beta, flight.beta_direction, speed8());
        s.alpha = turn_angle(s.alpha, flight.alpha_direction, speed8());
        s.pos_z = flight_depth(w);
        s.pos_y = flight.height(pass, w);
        render_frame();
        if (key_pending()) return false;
        w = add16(w, frame_clock.speed);
    } while (w < PASS_LENGTH);
    return true;
}
