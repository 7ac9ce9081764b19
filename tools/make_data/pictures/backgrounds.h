// Procedural backgrounds of the show's pictures, drawn in ramp levels.
#pragma once

#include "tools/make_data/pictures/ink.h"

// Vertical gradient between two levels of one ramp over rows top..bottom.
void vertical_gradient(Canvas& canvas, Ramp ramp, int top, int bottom, int top_level, int bottom_level);
// Raster bars as the display would draw them, one colour per row: each bar 2 * half_height + 1 rows
// high, one ramp from its dark end up to its bright end and back, bars stacked from row top downwards.
void raster_bars(Canvas& canvas, int top, int half_height, const Ramp* ramps, int count);
// Sum-of-sines plasma mapped into levels low..high of the ramp.
void plasma(Canvas& canvas, Ramp ramp, int low, int high, int phase);
// A tunnel of checkered rings around a centre, fading into the dark middle.
void tunnel(Canvas& canvas, Ramp ramp, int centre_x, int centre_y);
// Grey stars over rows top..bottom (only on pixels darker than the star).
void starfield(Canvas& canvas, uint32_t seed, int count, int top, int bottom);
// A banded planet lit from the upper left, with a round specular highlight.
void planet(Canvas& canvas, int centre_x, int centre_y, int radius, Ramp ramp);
// Direction of (dx, dy) in 1/1024 turns, 0 pointing right, integers only.
int direction1024(int dx, int dy);
