/*
 * Divides x and y by depth and recentres them, packing records one word shorter as z is dropped.
 */
#include "engine/geometry/projection.h"

#include "engine/geometry/fixed14.h"

namespace {

// Truncating signed division (-12544 / 200 is -62), cut to 16 bits, then moved to the centre.
int16_t project_coordinate(int16_t value, int16_t z, int16_t centre) {
    const int32_t quotient = div32(int32_t(value) * PROJECTION_SCALE, z);
    // The quotient fits 16 bits while |value| is below 128 times z.
    return add16(wrap16(quotient), centre);
}

} // namespace

void project_points(const int16_t* src, int16_t* dst, int16_t size, int16_t count) {
    const int16_t extra = int16_t(size - 3);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t z = src[2];
        dst[0] = project_coordinate(src[0], z, SCREEN_CENTRE_X);
        dst[1] = project_coordinate(src[1], z, SCREEN_CENTRE_Y);
        // With size 5, source words 3 and 4 become output words 2 and 3.
        for (int16_t k = 0; k < extra; ++k) dst[2 + k] = src[3 + k];
        src += size;
        dst += size - 1;
    }
}
