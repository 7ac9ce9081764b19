// The flights of every show: the plane tumbling towards and away from the viewer in four passes, w
// from 0 while below 256 in each. Written once here: the turns, the depth and the height curves of
// the three flights. What differs between the shows is the pacing (a small policy: paced by the
// frame clock, or one fixed step per rendered frame) and the named steps each show takes around a
// flight (its record, the overlay, the angles it starts from).
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

// One flight: the directions of its three turns (+1 adds, -1 subtracts, modulo 256) and its height
// as a function of the pass (0..3) and of w.
struct FlightCurve {
    int gamma_direction, beta_direction, alpha_direction;
    int16_t (*height)(int pass, int16_t w);
};
// The three flights in their order. The first rises from below on its first pass (256 - w) and ends
// below (w); the second comes from above (w - 256) and ends above (-w); the third rises on its first
// pass only. The middle passes keep the height at 0.
extern const FlightCurve FLIGHT_CURVES[3];

// |128 - w| + 250 in 16-bit arithmetic: near in the middle of a pass, far at its ends.
int16_t flight_depth(int16_t w);

// How the frames of a flight are paced: what happens before each frame (a paced flight waits for the
// clock there and moves w on by the ticks the frame overran), the angles' step and w's step after it.
struct FlightPacing {
    int16_t (*before_frame)(); // returns how far w moves before the frame's script
    uint8_t (*angle_step)();
    int16_t (*w_step)();
};

// The four passes of a flight. Each frame: the pacing's step before it; the turns; depth and height;
// render_frame; then, if a key is pending, the flight ends at once and fly returns false (the key
// stays pending and the show goes on); else w moves by the pacing's step.
bool fly(const FlightCurve& flight, const FlightPacing& pacing);
