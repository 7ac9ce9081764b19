// The turn and the two tilts of the textured plane that both music demos show, paced by the frame
// clock: the plane turns a quarter in gamma, tilts a quarter in beta, and the second texture tilts
// the last quarter back to flat. A key ends the program (abort_demo) after any frame and in the waits.
#pragma once

// Record 3 turning gamma from 64 to 0; then a wait of 70 ticks.
void run_turn();
// beta from 0 up to 63.
void run_tilt();
// Record 4 with beta from 192 up to 255; beta = 0; then a wait of 140 ticks.
void run_second_tilt();
