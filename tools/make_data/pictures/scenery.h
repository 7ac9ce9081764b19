// Larger motifs of the show's pictures: a fractal landscape seen from low above, and a dusk over a ridge.
#pragma once

#include "tools/make_data/pictures/ink.h"

// Hills of fractal noise drawn front to back, one column at a time, lit by their slope and fading into
// the dark with distance, under a sky already drawn above horizon.
void fractal_hills(Canvas& canvas, Ramp land, int horizon, uint32_t seed);
// A dusk sky over a dark ridge drawn from its outline, the sun's glow behind it lighting a few long
// clouds from below, and stars set by hand in the dark above.
void dusk_over_ridge(Canvas& canvas, Ramp sky, Ramp stars);
