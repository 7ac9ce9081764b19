#include "engine/geometry/clip_near.h"

#include "engine/geometry/edge_bisection.h"
#include "engine/geometry/polygon_gather.h"

int16_t near_first_replaced = 0;

namespace {

constexpr int Z_WORD = 2;

// The near clip's work records, overwritten by every clip_edge_near that cuts.
BisectionBuffers near_buffers;

} // namespace

int16_t clip_edge_near(const int16_t** first, const int16_t** second, int16_t size) {
    near_first_replaced = 0;
    // Ties put the second end low, so two ends on the plane give the second a copy of the first.
    const bool first_is_low = (*first)[Z_WORD] < (*second)[Z_WORD];
    const int16_t** lo = first_is_low ? first : second;
    const int16_t** hi = first_is_low ? second : first;
    if ((*hi)[Z_WORD] < NEAR_PLANE_Z) return 0;
    if ((*lo)[Z_WORD] > NEAR_PLANE_Z) return 1;
    *lo = bisect_edge(near_buffers, *lo, *hi, size, Z_WORD, NEAR_PLANE_Z);
    near_first_replaced = first_is_low ? 1 : 0;
    return 1;
}

int16_t clip_polygon_near(const int16_t* src, int16_t* dst, int16_t size, int16_t n) {
    return clip_polygon_pass(src, dst, size, n, clip_edge_near, near_first_replaced);
}
