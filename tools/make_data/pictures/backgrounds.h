// Procedural backgrounds of the show's pictures, drawn in ramp levels.
#pragma once

#include "tools/make_data/pictures/ink.h"

struct CopperBar {
    int centre_y;
    int half_height;
    Ramp ramp;
    int wave; // rows the bar swings up and down across the screen
};

// Vertical gradient between two levels of one ramp over rows top..bottom.
void vertical_gradient(Canvas& canvas, Ramp ramp, int top, int bottom, int top_level, int bottom_level);
// Horizontal bars, brightest at their middle row, drawn in order (later bars in front).
void copper_bars(Canvas& canvas, const CopperBar* bars, int count);
// Sum-of-sines plasma mapped into levels low..high of the ramp.
void plasma(Canvas& canvas, Ramp ramp, int low, int high, int phase);
// A tunnel of checkered rings around a centre, fading into the dark middle.
void tunnel(Canvas& canvas, Ramp ramp, int centre_x, int centre_y);
// A checkered floor from the horizon to the bottom, two ramps alternating, fading into the distance.
void checker_floor(Canvas& canvas, int horizon, Ramp a, Ramp b);
// The upper half of a sun standing on the horizon, bright at the top, with gaps towards the horizon.
void horizon_sun(Canvas& canvas, int centre_x, int horizon, int radius, Ramp ramp);
// Grey stars over rows top..bottom (only on pixels darker than the star).
void starfield(Canvas& canvas, uint32_t seed, int count, int top, int bottom);
// A lit ball with a highlight, light from the upper left.
void shaded_ball(Canvas& canvas, int centre_x, int centre_y, int radius, Ramp ramp);
// Direction of (dx, dy) in 1/1024 turns, 0 pointing right, integers only.
int direction1024(int dx, int dy);
