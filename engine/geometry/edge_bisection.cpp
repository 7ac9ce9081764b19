#include "engine/geometry/edge_bisection.h"

#include <cstring>

#include "engine/geometry/fixed14.h"

namespace {

void copy_record(int16_t* dst, const int16_t* src, int16_t size) {
    std::memmove(dst, src, size_t(size) * sizeof(int16_t));
}

} // namespace

const int16_t* bisect_edge(BisectionBuffers& buffers, const int16_t* lo, const int16_t* hi, int16_t size,
                           int word, int16_t bound) {
    // The three records take turns as the low end, the high end and the newest point; the high end
    // starts on the free record, which is filled before it is ever read.
    int low = 0, high = 2, newest = 1;
    copy_record(buffers.record[low], lo, size);
    copy_record(buffers.record[newest], hi, size);
    while (buffers.record[newest][word] != bound) {
        int next;
        if (buffers.record[newest][word] < bound) {
            next = low;
            low = newest;
        } else {
            next = high;
            high = newest;
        }
        newest = next;
        // The average rounds toward minus infinity; words stay within +-16383, so the sum fits.
        for (int16_t k = 0; k < size; ++k)
            buffers.record[newest][k] = int16_t(add16(buffers.record[low][k], buffers.record[high][k]) >> 1);
    }
    return buffers.record[newest];
}

int16_t clip_polygon_pass(const int16_t* src, int16_t* dst, int16_t size, int16_t n, EdgeClip clip,
                          const int16_t& first_replaced) {
    int16_t m = 0;
    for (int16_t e = 0; e < n; ++e) {
        const int16_t* a = src + e * size;
        const int16_t* b = a + size;
        if (clip(&a, &b, size) == 0) continue;
        if (first_replaced == 1) copy_record(dst + size * m++, a, size);
        copy_record(dst + size * m++, b, size);
    }
    // Close the list (an empty result has no first record to repeat).
    if (m > 0) copy_record(dst + size * m, dst, size);
    return m;
}
