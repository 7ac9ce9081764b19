// The flat fill: a convex screen polygon in one palette colour, both span ends painted.
#pragma once

#include <cstdint>

// Room of the fill's own clip buffer: 25 vertices of 2 words, so at most 12 edges.
constexpr int16_t FLAT_FILL_MAX_EDGES = 12;

// vertices: closed list of count + 1 screen vertices (x, y). Only the low 8 bits of colour are used.
// A polygon with more than FLAT_FILL_MAX_EDGES edges is not drawn.
void fill_flat(const int16_t* vertices, int16_t count, int16_t colour);
