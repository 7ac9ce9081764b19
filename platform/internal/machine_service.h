// The machine's service: what the PC did on its own while the program ran, done in one place.
//
// The clock calls service_refresh at every refresh it hands out (in its waits, and at its catch-up);
// the program's side of the platform (the key tests, the retrace status, the exit) calls machine_service,
// which runs the clock's catch-up and so the refreshes due by now, and then gives the scripted key its turn.
// Input is pumped there and nowhere else: once per refresh, not as a side effect of a key test.
#pragma once

#include <cstdint>

// Refresh k: the scan-out (the picture to the capture and the host), then the host's key presses
// into the keyboard buffer, so that keys pressed while the program does not test the keyboard are
// kept, as the BIOS kept them, and the window's own keys (pause, fullscreen) are served.
void service_refresh(int64_t k);
// The clock's catch-up (real time: the timers, stop requests and refreshes due by now, each
// refresh through service_refresh; virtual time: nothing is due between two waits), then the
// scripted key once its refresh has begun.
void machine_service();
