/*
 * Shifts or scales each point separately, copying it before the store, so a list can be
 * transformed in place.
 */
#include "engine/geometry/point_transforms.h"

void translate_points(const Vec3* src, Vec3* dst, int16_t count, int16_t dx, int16_t dy, int16_t dz) {
    for (int16_t i = 0; i < count; ++i) {
        const Vec3 p = src[i];
        dst[i] = {add16(p.x, dx), add16(p.y, dy), add16(p.z, dz)};
    }
}

void scale_points(const Vec3* src, Vec3* dst, int16_t count, int16_t sx, int16_t sy, int16_t sz) {
    for (int16_t i = 0; i < count; ++i) {
        const Vec3 p = src[i];
        // 300 times 300 is 90000, stored as 24464.
        dst[i] = {wrap16(mul32(p.x, sx)), wrap16(mul32(p.y, sy)), wrap16(mul32(p.z, sz))};
    }
}
