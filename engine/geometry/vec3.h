// Points and the rotation matrix of the 3D pipeline.
#pragma once

#include <cstdint>

#include "engine/geometry/fixed14.h"

// x to the right, y down the screen, z away from the viewer at the origin. Point lists are packed
// arrays of Vec3 (three words each, nothing between them).
struct Vec3 {
    int16_t x;
    int16_t y;
    int16_t z;
};
static_assert(sizeof(Vec3) == 6, "Vec3 is three packed words");

// m[r][c]: r is the output coordinate (0 x, 1 y, 2 z), c the input coordinate.
struct Matrix3 {
    Fixed14 m[3][3];
};
