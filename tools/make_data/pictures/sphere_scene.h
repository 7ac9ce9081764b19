// A traced scene in the manner of the era's rendered title pictures: chrome balls standing on a
// checkered floor under the night sky, their shadows on the floor and the sky and floor in their mirror.
#pragma once

#include "tools/make_data/pictures/ink.h"

struct SphereSceneLook {
    Ramp sky;    // dark at the top of the picture, brighter towards the horizon
    Ramp floor;  // the checkers, dark and light squares
    int horizon; // screen row of the horizon
};

void draw_sphere_scene(Canvas& canvas, const SphereSceneLook& look);
