// Clipping screen vertices to the columns 0..319 and the rows 0..199.
#pragma once

#include <cstdint>

constexpr int16_t SCREEN_LEFT = 0;
constexpr int16_t SCREEN_RIGHT = 319;
constexpr int16_t SCREEN_TOP = 0;
constexpr int16_t SCREEN_BOTTOM = 199;

// 1 when the last clip_edge_x or clip_edge_y replaced the edge's first end, else 0. One word shared
// by both, written only by them.
extern int16_t screen_first_replaced;

// Word 0 (x) against 0 and 319, word 1 (y) against 0 and 199. Return 0 when the edge lies wholly
// beyond one bound; otherwise either or both pointers may be redirected to clip points (valid until
// the next clip against the same bound). An end exactly on a bound is clipped too.
int16_t clip_edge_x(const int16_t** first, const int16_t** second, int16_t size);
int16_t clip_edge_y(const int16_t** first, const int16_t** second, int16_t size);
// The polygon pass over clip_edge_x; src closed list of n + 1 screen vertices, dst room for 2n + 1.
int16_t clip_polygon_x(const int16_t* src, int16_t* dst, int16_t size, int16_t n);
