// The built-in scene: the square plane, its two texture axes and the records it is drawn with.
#pragma once

#include <cstdint>

#include "engine/geometry/vec3.h"
#include "engine/scene/polygon_record.h"

constexpr int PLANE_CORNER_COUNT = 4;
constexpr int PLANE_AXIS_COUNT = 2;
constexpr int TEXTURED_RECORD_COUNT = 6;

struct PlaneCorners {
    int16_t count;
    Vec3 points[PLANE_CORNER_COUNT];
};

struct PlaneAxes {
    int16_t count;
    Vec3 vectors[PLANE_AXIS_COUNT];
};

// Corners 0..3: lower left, lower right, upper right, upper left (y points down the screen).
extern const PlaneCorners plane_corners;
// (100, 0, 0) at word index 0 and (0, 100, 0) at word index 3: 64 texels each with axis shift 6.
extern const PlaneAxes plane_axes;

extern const PolygonRecord flat_record;
extern const PolygonRecord shaded_record;
// Record k shows scene texture k; record 5 shows the credits texture.
extern const PolygonRecord textured_records[TEXTURED_RECORD_COUNT];
