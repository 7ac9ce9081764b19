// The picture show: its palette, five greetings screens and the closing picture.
#pragma once

#include "tools/make_data/pictures/canvas.h"
#include "tools/make_data/pictures/typesetter.h"

constexpr int GREETINGS_PAGES = 5;
// The wipe bar of the show.
constexpr int SHOW_BAR_COLOUR = 15;
// The title's raster bars: a stack of bars of these heights from TITLE_BARS_TOP to the bottom of the
// picture, top bar first.
constexpr int TITLE_BAR_COUNT = 5;
constexpr int TITLE_BAR_HEIGHTS[TITLE_BAR_COUNT] = {13, 17, 11, 19, 15};
constexpr int TITLE_BARS_TOP = 125;
static_assert(TITLE_BARS_TOP + 13 + 17 + 11 + 19 + 15 == 200, "the bars reach the bottom row");

Palette8 show_palette();
// Page 0 .. GREETINGS_PAGES - 1 (grrets0.raw .. grrets4.raw).
void draw_greetings(Typesetter& typesetter, int page, Canvas& canvas);
// reveda1.raw.
void draw_closing(Typesetter& typesetter, Canvas& canvas);
