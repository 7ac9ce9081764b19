// Clipping in 3D against the near plane z = 10.
#pragma once

#include <cstdint>

// 1 when the last clip_edge_near replaced the edge's first end by a clip point, else 0.
// Written only by clip_edge_near.
extern int16_t near_first_replaced;

// Returns 0 when the edge lies wholly in front of z = 10. Otherwise, if it crosses the plane, the
// pointer to its nearer end is redirected to the clip point at z = 10 (valid until the next call).
int16_t clip_edge_near(const int16_t** first, const int16_t** second, int16_t size);
// src: closed list of n + 1 vertex records; dst: room for 2n + 1. Returns the new edge count m; dst
// holds m + 1 records, the last repeating the first.
int16_t clip_polygon_near(const int16_t* src, int16_t* dst, int16_t size, int16_t n);
