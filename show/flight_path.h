// What the flights of the music demos share: the depth path of a pass and the turn of an angle.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

// |128 - w| + 250 in 16-bit arithmetic: near in the middle of a pass, far at its ends.
int16_t flight_depth(int16_t w);
// The angle turned by `by` steps, forward for a positive direction and back otherwise (modulo 256).
Angle turned(Angle angle, int direction, uint8_t by);
