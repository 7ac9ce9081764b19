// The warning scroller of the music demos: two copies of the warning text on mirrored sine paths,
// paced by the frame clock.
#pragma once

#include <cstdint>

struct ScrollerStyle {
    uint8_t colour_offset;  // the triangle wave of colours runs from here to 32 above it
    int16_t end;            // the loop runs while m is above this
    uint32_t elapsed_limit; // a frame counts at most this many ticks; 0: no limit
};

// m from 320 while above style.end: each frame draws both copies, waits for the frame clock, steps m
// back by the ticks the frame overran, presents, tests the key (abort) and steps m by speed. The
// caller restarts the frame clock where its script says so.
void run_scroller(const ScrollerStyle& style);
