// Translation and scaling of point lists, in 16-bit wrapping arithmetic. dst may be src; a count of
// zero or less does nothing.
#pragma once

#include <cstdint>

#include "engine/geometry/vec3.h"

void translate_points(const Vec3* src, Vec3* dst, int16_t count, int16_t dx, int16_t dy, int16_t dz);
// Each coordinate times its factor, keeping the low 16 bits; no shift. No program uses this.
void scale_points(const Vec3* src, Vec3* dst, int16_t count, int16_t sx, int16_t sy, int16_t sz);
