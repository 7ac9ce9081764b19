// Larger motifs of the show's pictures: a sunset over hills, and a dusk over a ridge.
#pragma once

#include "tools/make_data/pictures/ink.h"

// An outline as (x, y) points, left to right, from x 0 to x 319.
struct Outline {
    const int (*points)[2];
    int count;
    bool rounded; // rounded hills ease into each point; mountains run straight between them
};
// The outline's row at x, in 1/16 of a row.
int outline_at(const Outline& outline, int x);

// A sky in the sky ramp glowing around a low sun, a far range of mountains in the haze ramp, two rows
// of hills and a few trees in the land ramp, their crests lit by the sun behind them.
void sunset_over_hills(Canvas& canvas, Ramp sky, Ramp haze, Ramp land);
// A dusk sky over a dark ridge drawn from its outline, the sun's glow behind it lighting a few long
// clouds from below, and stars set by hand in the dark above.
void dusk_over_ridge(Canvas& canvas, Ramp sky, Ramp stars);
