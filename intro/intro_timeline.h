// intro's timeline: its ten phases in the order they run. Each phase sets fields of the scene state
// and renders; only the scroller and the fades are tied to the display refresh, and the 3D phases
// advance one fixed step per rendered frame.
#pragma once

#include "engine/display/word_palette.h"

namespace intro {

// The credits lines of the show (the warning text is that of every show).
extern const char* const INTRO_CREDITS[4];

void run_warning_scroller();                       // phase 1
void run_picture_and_fades();                      // phase 2
void run_credits_turn(const WordPalette& palette); // phase 3
void run_turn();                                   // phase 4
void run_tilt();                                   // phase 5
void run_second_tilt();                            // phase 6
void run_first_flight();                           // phase 7
void run_second_flight();                          // phase 8
void run_third_flight();                           // phase 9
void run_final_zoom();                             // phase 10

} // namespace intro
