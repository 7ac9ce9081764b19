// What the platform's start-up needs of the keyboard.
#pragma once

#include <cstdint>

// A key becomes pending at the start of the given refresh (--key-at).
void keyboard_script_key_at(int64_t refresh);
// Takes the host's key presses into the keyboard buffer (the scan-out calls it at every refresh, so
// that keys pressed while the program does not test the keyboard are kept, as the BIOS kept them).
void keyboard_collect_host_keys();
