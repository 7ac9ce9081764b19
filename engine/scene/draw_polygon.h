// One polygon record through the pipeline: gather and test, near-plane clip, projection, fill.
#pragma once

#include "engine/geometry/vec3.h"
#include "engine/scene/polygon_record.h"

// corners: the transformed (rotated and translated) corner list that the record's references index;
// axes: the rotated axis list that the record's axis indices index (in words).
void draw_polygon(const PolygonRecord& record, const Vec3* corners, const Vec3* axes);
