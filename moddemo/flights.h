// moddemo's flights and final zoom: the plane tumbling towards and away from the viewer. A key ends a
// flight (or the zoom) after its frame and the show goes on; since the key stays pending, each later
// phase draws one frame, and the last wait ends the program.
#pragma once

namespace moddemo {

// Record 0 with the overlay, paced by the frame clock: the angles turn by the ticks each frame took,
// and speed follows them until the flight ends, when it gets its value back.
void run_first_flight();
// Records 1 and 2, one fixed step of speed per rendered frame, as fast as the machine renders.
void run_second_flight();
void run_third_flight();
// Record 2 coming ever faster towards the viewer until it passes the near plane, unpaced; then the
// closing frame at depth 5, which shows colour 0 only.
void run_final_zoom();
void show_closing_frame();

} // namespace moddemo
