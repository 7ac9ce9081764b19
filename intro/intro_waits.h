// intro's pacing and its way out: the millisecond pause, the key test and its own abort.
#pragma once

#include <cstdint>

// The speed factor: 1, and nothing changes it.
extern int16_t intro_speed;

// A pause of the given machine time in milliseconds. It does not look at the keyboard.
void pause_ms(int milliseconds);
// Ends the program when a key is pending: the exit hook, text mode 3, exit status 1.
void abort_if_key();
[[noreturn]] void abort_demo();
