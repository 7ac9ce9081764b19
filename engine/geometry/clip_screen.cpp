/*
 * Cuts screen edges to the visible area by repeated halving, one axis at a time. The x and y clips
 * hand their word index, bounds and buffers to one routine, which orders the ends, rejects an edge
 * beyond either bound and redirects the caller's pointers to clip points. The polygon pass reads
 * the shared flag after each edge, before the next clip resets it.
 */
#include "engine/geometry/clip_screen.h"

#include "engine/geometry/edge_bisection.h"

int16_t screen_first_replaced = 0;

namespace {

// The work records of the four screen bounds, each overwritten by the next clip against its bound.
struct ScreenClipBuffers {
    BisectionBuffers left, right, top, bottom;
};
ScreenClipBuffers screen_buffers;

int16_t clip_edge_on(const int16_t** first, const int16_t** second, int16_t size, int word, int16_t low_bound,
                     int16_t high_bound, BisectionBuffers& low_buffers, BisectionBuffers& high_buffers) {
    screen_first_replaced = 0;
    const bool first_is_low = (*first)[word] < (*second)[word];
    const int16_t** lo = first_is_low ? first : second;
    const int16_t** hi = first_is_low ? second : first;
    // Past this test the low bound lies between the ends whenever the low end is cut, as
    // bisect_edge requires; likewise for the high bound.
    if ((*lo)[word] > high_bound || (*hi)[word] < low_bound) return 0;
    if ((*lo)[word] <= low_bound) {
        *lo = bisect_edge(low_buffers, *lo, *hi, size, word, low_bound);
        if (first_is_low) screen_first_replaced = 1;
    }
    // Cut from the (possibly new) low end toward the upper bound.
    if ((*hi)[word] >= high_bound) {
        *hi = bisect_edge(high_buffers, *lo, *hi, size, word, high_bound);
        // An edge from x = -53 to 370 is cut at both 0 and 319, so the flag is set in either
        // direction.
        if (!first_is_low) screen_first_replaced = 1;
    }
    return 1;
}

} // namespace

int16_t clip_edge_x(const int16_t** first, const int16_t** second, int16_t size) {
    return clip_edge_on(first, second, size, 0, SCREEN_LEFT, SCREEN_RIGHT, screen_buffers.left,
                        screen_buffers.right);
}

int16_t clip_edge_y(const int16_t** first, const int16_t** second, int16_t size) {
    return clip_edge_on(first, second, size, 1, SCREEN_TOP, SCREEN_BOTTOM, screen_buffers.top,
                        screen_buffers.bottom);
}

int16_t clip_polygon_x(const int16_t* src, int16_t* dst, int16_t size, int16_t n) {
    return clip_polygon_pass(src, dst, size, n, clip_edge_x, screen_first_replaced);
}
