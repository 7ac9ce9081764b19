#include "engine/geometry/polygon_gather.h"

#include <cstring>

namespace {

struct Bounds {
    int16_t min[3] = {32767, 32767, 32767};
    int16_t max[3] = {-32768, -32768, -32768};

    void include(int axis, int16_t value) {
        if (value > max[axis]) max[axis] = value;
        if (value < min[axis]) min[axis] = value;
    }
};

int16_t verdict(const Bounds& box) {
    const int32_t max_z = box.max[2];
    if (max_z < box.min[0]) return POLYGON_REJECTED;           // right of the plane x = z
    if (max_z < box.min[1]) return POLYGON_REJECTED;           // below y = z
    if (-int32_t(box.max[0]) > max_z) return POLYGON_REJECTED; // left of x = -z
    if (-int32_t(box.max[1]) > max_z) return POLYGON_REJECTED; // above y = -z
    if (max_z <= NEAR_PLANE_Z) return POLYGON_REJECTED;        // nothing beyond the near plane
    if (box.min[2] < NEAR_PLANE_Z) return POLYGON_NEEDS_CLIP;
    return POLYGON_ACCEPTED;
}

} // namespace

int16_t gather_polygon(const int16_t* refs, int16_t* out, const Vec3* points, int16_t size, int16_t count) {
    Bounds box;
    const int16_t attributes = int16_t(size - 3);
    for (int16_t i = 0; i < count; ++i) {
        // The reference is a word index into the point list; read the three words at it bytewise.
        const int16_t word_index = refs[0];
        int16_t point[3];
        std::memcpy(point, reinterpret_cast<const unsigned char*>(points) + 2 * word_index, sizeof point);
        for (int axis = 0; axis < 3; ++axis) {
            out[axis] = point[axis];
            box.include(axis, point[axis]);
        }
        for (int16_t k = 0; k < attributes; ++k) out[3 + k] = refs[1 + k];
        refs += 1 + attributes;
        out += size;
    }
    return verdict(box);
}
