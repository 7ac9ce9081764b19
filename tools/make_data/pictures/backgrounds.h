// Procedural backgrounds of the show's pictures, drawn in ramp levels.
#pragma once

#include "tools/make_data/pictures/ink.h"

// Vertical gradient between two levels of one ramp over rows top..bottom.
void vertical_gradient(Canvas& canvas, Ramp ramp, int top, int bottom, int top_level, int bottom_level);
// One raster bar: its ramp, its height in rows and each row's shade in 1/64 of the ramp, top row first.
struct RasterBar {
    Ramp ramp;
    int height;
    const int* rows;
};
// Raster bars as the display would draw them, one colour per row, stacked from row top downwards.
void raster_bars(Canvas& canvas, int top, const RasterBar* bars, int count);
// Sum-of-sines plasma mapped into levels low..high of the ramp.
void plasma(Canvas& canvas, Ramp ramp, int low, int high, int phase);
// A tunnel of checkered rings around a centre, fading into the dark middle.
void tunnel(Canvas& canvas, Ramp ramp, int centre_x, int centre_y);
// Grey stars over rows top..bottom (only on pixels darker than the star).
void starfield(Canvas& canvas, uint32_t seed, int count, int top, int bottom);
// A knot of stars around a centre, radius pixels across horizontally and two thirds of that down.
struct StarCluster {
    int x, y, radius, count;
};
// Faint stars scattered over rows top..bottom and the given clusters, dense and brighter at their
// middles (only on dark sky).
void clustered_stars(Canvas& canvas, uint32_t seed, const StarCluster* clusters, int cluster_count,
                     int scattered, int top, int bottom);
// A banded planet lit from the upper left, with a round specular highlight.
void planet(Canvas& canvas, int centre_x, int centre_y, int radius, Ramp ramp);
// Direction of (dx, dy) in 1/1024 turns, 0 pointing right, integers only.
int direction1024(int dx, int dy);
