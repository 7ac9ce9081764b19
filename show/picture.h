// The full-screen picture of the shows: read straight into video memory while every colour is
// dark, then shown in its first palette; the palettes to fade between are the two palette buffers.
#pragma once

#include "engine/display/palette.h"

// The two palette work buffers of the shows' picture phases; written by their loads.
struct ShowPalettes {
    Palette6 a;
    Palette6 b;
};
extern ShowPalettes show_palettes;

// Palette A all black and uploaded; "image.raw" into video memory, "pal1.pal" into A, "pal2.pal"
// into B; A uploaded. The reads test no key; a missing or unreadable file ends the program.
void show_picture_in_first_palette();
