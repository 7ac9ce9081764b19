// The keyboard buffer, as the BIOS kept it, and the two sources that fill it: the host's key presses
// and the scripted key of --key-at. The machine's service fills it; the console calls of keyboard.cpp
// read it.
#pragma once

#include <cstdint>

// A key becomes pending at the start of the given refresh (--key-at).
void keyboard_script_key_at(int64_t refresh);
// Takes the host's key presses since the last call into the buffer.
void keyboard_take_host_keys();
// Puts the scripted key into the buffer once `refresh_count` refreshes have begun since its refresh.
void keyboard_take_scripted_key(int64_t refresh_count);
// Whether the run has a scripted key, come or still to come.
bool keyboard_has_scripted_key();
// The refresh of the scripted key while it is still to come; -1 when there is none (any more).
int64_t keyboard_scripted_key_ahead();

bool keyboard_buffer_empty();
// The oldest key in the buffer (the buffer must not be empty); keyboard_buffer_take removes it.
uint8_t keyboard_buffer_front();
uint8_t keyboard_buffer_take();
