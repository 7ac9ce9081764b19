// The music demos' two pacings of a flight, on the frame clock.
#pragma once

#include "show/flight_script.h"

// Paced: each frame waits for the clock, speed becomes the ticks it took (e), w moves on by e - 1
// before the frame and by speed after it, and the angles turn by speed; so w moves by the frame's
// ticks twice (2e - 1 a frame) and the angles by them once. Speed keeps the last frame's value.
extern const FlightPacing PACED_BY_FRAME_CLOCK;
// Unpaced: one step of the speed factor per rendered frame, as fast as the machine renders.
extern const FlightPacing UNPACED_BY_SPEED;
