// Larger motifs of the show's pictures: a fractal landscape seen from low above, and a Julia set.
#pragma once

#include "tools/make_data/pictures/ink.h"

// Hills of fractal noise drawn front to back, one column at a time, lit by their slope and fading into
// the dark with distance, under a sky already drawn above horizon.
void fractal_hills(Canvas& canvas, Ramp land, int horizon, uint32_t seed);
// The Julia set of c = (-0.8, 0.156): escape times as levels of the ramp, the set itself black.
void julia_set(Canvas& canvas, Ramp ramp);
