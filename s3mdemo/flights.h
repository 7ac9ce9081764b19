// s3mdemo's flights and final zoom, all paced by the frame clock. A key ends a flight (or the zoom
// loop) after its frame and the show goes on; since the key stays pending, each later phase draws one
// frame and the wait after the zoom ends the program.
#pragma once

namespace s3mdemo {

// Records 0 (with the overlay), 1 and 2, one flight each, tumbling towards and away from the viewer, four
// passes each. Every frame sets speed to the ticks it took, and speed keeps the last frame's value
// afterwards.
void run_first_flight();
void run_second_flight();
void run_third_flight();
// Record 2 coming towards the viewer by the frame's ticks and twice the speed factor a frame until it
// passes the near plane; then the closing frame at depth 10 and a wait of 70 ticks.
void run_final_zoom();

} // namespace s3mdemo
