// Titles in the style of hand-drawn logos: letters with a bevelled rim lit from the upper left, a face
// filled like chrome, polished metal or a plain sheen, an outline, a drop shadow and glints.
#pragma once

#include "tools/make_data/pictures/ink.h"

enum class Face {
    chrome, // bright sky, a hard dark horizon in the middle, a rising ground below
    metal,  // light from the top with fine horizontal brushing
    sheen,  // a plain fall from bright to medium
    glow,   // a drawn fall from a hot band near the top to deep colour at the foot, no grain
};

struct LetterLook {
    Ramp ramp;
    Face face;
    int bevel;   // width of the lit rim in pixels
    int outline; // width of the outline in pixels (0: none)
    Ramp rim;    // the outline's ramp and level (level 0: black)
    int rim_level;
    LetterDress shadow; // only its shadow fields are used
    // Partly covered pixels (a smooth slant's edges) take in-between levels: the face's edge fades into
    // the outline and the outline's edge darkens what lies under it, instead of both being cut at half.
    bool smooth_edges = false;
};

// Paints the letters (coverage 255 inside) whose top row is top and bottom row bottom over the
// canvas: shadow, outline, then face and bevel.
void draw_bevelled_letters(Canvas& canvas, const RampSet& ramps, const Coverage& letters, int top, int bottom,
                           const LetterLook& look);

// A hand-placed glint: a bright point with four thin arms of the given length fading along the ramp.
void glint(Canvas& canvas, Ramp ramp, int x, int y, int arm);
