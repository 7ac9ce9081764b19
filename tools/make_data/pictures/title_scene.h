// The landscape under the title: a range of peaks lit by the glow behind them, darker shoulders at both
// sides, a calm sea that mirrors them and two rocks in the foreground, all drawn from hand-set outlines.
#pragma once

#include "tools/make_data/pictures/ink.h"

struct TitleSceneLook {
    Ramp sky;    // the sky's ramp, dark at the top of the picture and palest at the horizon
    Ramp stone;  // the peaks' ramp, from blue-violet shadow to a pink and cream light
    Ramp dark;   // the foreground rocks', from black
    int horizon; // screen row of the sea's far edge
};

// Draws over a sky already painted down to the horizon. The palette picks the in-between colours
// where an outline's edge crosses a pixel.
void draw_title_scene(Canvas& canvas, const Palette8& palette, const TitleSceneLook& look);
