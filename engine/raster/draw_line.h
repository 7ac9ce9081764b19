// A one-pixel line between two screen points, clipped to the screen. No program draws lines; it is
// the wire-frame primitive beside the fills.
#pragma once

#include <cstdint>

#include "engine/display/display.h"

// Both end points are drawn; the pixels are those that the edge scanner visits for the same edge.
void draw_line(const ScreenPoint& a, const ScreenPoint& b, int16_t colour);
