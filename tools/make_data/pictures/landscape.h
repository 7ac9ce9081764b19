// The full-screen picture of the picture phase and its two palettes, day and dusk.
#pragma once

#include "tools/make_data/pictures/canvas.h"

// Text drawn over the picture by s3mdemo: ink 15 on 112, the same in both palettes.
constexpr int OVERLAY_TEXT_INK = 15;
constexpr int OVERLAY_TEXT_BACKGROUND = 112;

void draw_landscape(Canvas& canvas, Palette8& day, Palette8& dusk);
