// Building a polygon's vertex records from the transformed points, and its visibility verdict.
#pragma once

#include <cstdint>

#include "engine/geometry/vec3.h"

constexpr int16_t NEAR_PLANE_Z = 10;

constexpr int16_t POLYGON_REJECTED = 0;    // nothing of it can be seen
constexpr int16_t POLYGON_ACCEPTED = 1;    // whole, no near-plane clip needed
constexpr int16_t POLYGON_NEEDS_CLIP = -1; // part lies in front of the near plane

// refs: count entries of one reference word (3k designates point k of `points`) and size - 3
// attribute words. out: count vertex records of `size` words (x, y, z, attributes). The verdict
// tests the bounding box against the 90-degree viewing pyramid and the near plane z = 10.
int16_t gather_polygon(const int16_t* refs, int16_t* out, const Vec3* points, int16_t size, int16_t count);
