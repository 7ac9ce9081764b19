// Perspective projection of vertex records onto the 320 x 200 screen.
#pragma once

#include <cstdint>

constexpr int32_t PROJECTION_SCALE = 256;
constexpr int16_t SCREEN_CENTRE_X = 160;
constexpr int16_t SCREEN_CENTRE_Y = 100;

// src: vertex records of `size` words (x, y, z, then size - 3 attribute words); dst: screen vertices
// of size - 1 words (screen x, screen y, the same attribute words). The y axis is not inverted.
// Every z must be non-zero; draw_polygon passes only z >= 10. A count of zero or less does nothing.
void project_points(const int16_t* src, int16_t* dst, int16_t size, int16_t count);
