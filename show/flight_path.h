// What the flights of the music demos share: the depth path of a pass and the pass that the frame
// clock paces.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

// |128 - w| + 250 in 16-bit arithmetic: near in the middle of a pass, far at its ends.
int16_t flight_depth(int16_t w);

// The height of both shows' first flight: it rises from below on its first pass (256 - w), keeps 0 on
// the middle passes and ends below on its last (w).
int16_t first_flight_height(int pass, int16_t w);

// A flight whose passes the frame clock paces: the record it shows, the directions of its three
// turns, and its height as a function of the pass (0..3) and of w.
struct PacedFlight {
    int record;
    int16_t debug;
    int gamma_direction, beta_direction, alpha_direction;
    int16_t (*height)(int pass, int16_t w);
};

// One pass, w from 0 while below 256. Each frame: wait_frame; speed = e; w += e - 1; the angles turned
// by s8; depth flight_depth(w) and the flight's height; render_frame; w += speed. So w moves by the
// frame's ticks twice (2e - 1 a frame) and the angles by them once. Returns false as soon as a key is
// pending after a frame (the key stays pending).
bool run_paced_pass(const PacedFlight& flight, int pass);
