// The turn and the two tilts of the textured plane that both music demos show, paced by the frame
// clock: the plane turns a quarter in gamma, tilts a quarter in beta, and the second texture tilts
// the last quarter back to flat.
#pragma once

// Record 3 turning gamma from 64 to 0; wait 70 ticks; beta from 0 up to 63; record 4 with beta from
// 192 up to 255; beta = 0; wait 140 ticks. A key ends the program (abort_demo) after any frame and in
// the waits.
void run_turn_and_tilts();
