// The ramps of the show palette, shared by its pictures.
#pragma once

#include "tools/make_data/pictures/ink.h"

constexpr Ramp SHOW_GREY = {0, 15};     // 0 black .. 14 white
constexpr Ramp SHOW_ICE = {16, 64};     // navy, blue, cyan, white
constexpr Ramp SHOW_FIRE = {80, 64};    // red, orange, yellow, white
constexpr Ramp SHOW_VIOLET = {144, 64}; // purple, magenta, pink, white
constexpr Ramp SHOW_GREEN = {208, 32};  // forest, lime, pale
constexpr Ramp SHOW_GOLD = {240, 15};   // bronze, gold, cream

// The credits turn's overlay line (index 63, inside the ice ramp) stays on the screen while the first
// picture is revealed over it. The show palette makes that entry black, so the line goes dark the moment
// the palette changes, and the pictures never use it: a pixel that would take it takes a neighbour of the
// ramp instead.
constexpr int SHOW_HIDDEN_OVERLAY = 63;

RampSet show_ramps();
void avoid_hidden_overlay(Canvas& canvas);
