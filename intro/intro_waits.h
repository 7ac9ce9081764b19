// intro's pacing: the millisecond pause and the speed factor (its way out is that of every show).
#pragma once

#include <cstdint>

namespace intro {

// The speed factor: 1, and nothing changes it.
extern int16_t intro_speed;

// A pause of the given machine time in milliseconds. It does not look at the keyboard.
void pause_ms(int milliseconds);

} // namespace intro
