// The textured fill: a convex screen polygon covered by a tiled, perspective-correct texture that lies
// on the polygon's plane in view space.
#pragma once

#include <cstdint>

#include "engine/geometry/vec3.h"

// Exact texture coordinates are computed at the start of a span and every SUBSPAN_LENGTH pixels;
// between those points they are interpolated linearly.
constexpr int16_t SUBSPAN_LENGTH = 32;
// Room of the fill's own clip buffer: 25 vertices of 4 words, so at most 12 edges.
constexpr int16_t TEXTURED_FILL_MAX_EDGES = 12;

// vertices: closed list of count + 1 screen vertices (x, y, u, v); only x and y are used.
// view_vertices: the polygon in view space (x, y, z, u, v); its first vertex is the plane point whose
// texture coordinates (in texels) are its u and v. axis_u and axis_v: the rotated texture axes, each
// spanning 2^axis_shift texels. texture: 2^texture_shift texels square (texture_shift <= 6).
// Pixels left_x .. right_x - 1 of every row are painted: the right end of each span is left out.
void fill_textured(const int16_t* vertices, int16_t count, const int16_t* view_vertices, const Vec3& axis_u,
                   const Vec3& axis_v, const uint8_t* texture, int16_t texture_shift, int16_t axis_shift);
