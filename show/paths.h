// What the scrollers and credits turns of all three shows share: the warning text and the two curved
// paths, in the arithmetic they were written with.
#pragma once

#include <cstdint>

// The scroller's text, 60 characters.
extern const char WARNING_TEXT[];

// The scroller's sine path: row trunc(sin(m / 55.0f) * 50.0f + 75.0f), 25..125. m is divided by the
// single-precision 55, the sine taken in double precision.
int16_t scroller_row(int16_t m);
// The credits turn's circle of radius 50 about depth 200 in the y-z plane, t in steps of the trig
// tables' own divisor (64 steps a quarter turn): depth trunc(sin * 50.0f + 200.0f), height
// trunc(-cos * 50.0f).
int16_t credits_depth(int16_t t);
int16_t credits_height(int16_t t);
