// The start palette of the three programs and the picture stored with it in the palette picture file.
#pragma once

#include "tools/make_data/pictures/canvas.h"
#include "tools/make_data/pictures/typesetter.h"

// Where the programs draw in the start palette.
constexpr int SCROLLER_FIRST = 5; // scroller ramps 5..37, 16..48, 5..68; shaded plane 5..58
constexpr int SCROLLER_LAST = 68;
constexpr int FLAT_PLANE_COLOUR = 56;
constexpr int OVERLAY_COLOUR = 63;
constexpr int CREDITS_COLOUR = 80;
constexpr int TEXTURE_FIRST = 85; // texture gradients 85..170
constexpr int TEXTURE_LAST = 170;

// 256 colours with 8-bit components, as the palette picture file stores them. Entries 171..254 are the
// lake picture's day colours (see landscape_layout.h), which the programs still show when they switch
// back to this palette.
Palette8 start_palette(const Palette8& lake_day);
// Entries 85..170 of the start palette, the ramp of the plane's textures.
void fill_texture_ramp(Palette8& palette);
// A title picture in the start palette (the programs never read it).
// The palette is the start palette, which picks the in-between colours of the outlines' edges.
void draw_start_picture(Typesetter& typesetter, const Palette8& palette, Canvas& canvas);
