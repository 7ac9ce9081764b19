// The shaded fill: a convex screen polygon whose colour index is interpolated across it.
#pragma once

#include <cstdint>

// Room of the fill's own clip buffer: 33 vertices of 3 words, so at most 16 edges.
constexpr int16_t SHADED_FILL_MAX_EDGES = 16;

// vertices: closed list of count + 1 screen vertices (x, y, colour index). Indices wrap modulo 256.
// A polygon with more than SHADED_FILL_MAX_EDGES edges is not drawn.
void fill_shaded(const int16_t* vertices, int16_t count);
