// The current rotation: built from three angles once per frame, applied to point lists.
#pragma once

#include <cstdint>

#include "engine/geometry/trig_tables.h"
#include "engine/geometry/vec3.h"

// Written only by build_rotation, read by rotate_points. Starts as zeros. (The reversed pair keeps
// its matrix to itself.)
extern Matrix3 current_rotation;

// Ry(c) * Rx(b) * Rz(a): a point turns about z by a, then about x by b, then about y by c.
// Angles are table indices 0..255.
void build_rotation(uint16_t a, uint16_t b, uint16_t c);
// dst may be src. A count of zero or less does nothing.
void rotate_points(const Vec3* src, Vec3* dst, int16_t count);

// The same three turns in the opposite order, Rz(a) * Rx(b) * Ry(c). No program uses this pair.
void build_rotation_reversed(uint16_t a, uint16_t b, uint16_t c);
void rotate_points_reversed(const Vec3* src, Vec3* dst, int16_t count);
