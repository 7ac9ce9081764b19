/*
 * Converts a polygon's outline into left and right ends per row, with the attribute values there.
 * scan_polygon resets the shared table, clips in x, then passes each edge to scan_edge, which
 * clips in y and steps along it. Edges only widen what a row already holds, so without the reset
 * the previous polygon's spans would remain.
 */
#include "engine/raster/span_tables.h"

#include "engine/geometry/clip_screen.h"
#include "engine/geometry/fixed14.h"
#include "engine/raster/edge_stepper.h"

SpanTables span_tables;

namespace {

void widen_row_range(int16_t y) {
    if (y < span_tables.min_y) span_tables.min_y = y;
    if (y > span_tables.max_y) span_tables.max_y = y;
}

} // namespace

void reset_span_tables() {
    // The ranges start inverted, so the first value recorded sets both limits; if no edge is
    // recorded, min_y stays above max_y and the fills stop there.
    span_tables.min_y = 0x7FFF;
    span_tables.max_y = int16_t(-0x8000);
    for (int row = 0; row < SPAN_ROWS; ++row) {
        span_tables.left_x[row] = 0x7FFF;
        span_tables.right_x[row] = int16_t(-0x8000);
    }
}

int16_t scan_edge(const int16_t* vertex, int16_t nwords, int16_t stride) {
    const int16_t* a = vertex;
    const int16_t* b = vertex + stride;
    if (clip_edge_y(&a, &b, nwords) == 0) return 0;

    int16_t x = a[0], y = a[1];
    widen_row_range(y);
    widen_row_range(b[1]);
    EdgeStepper stepper(sub16(b[0], x), sub16(b[1], y));

    const int channels = nwords - 2;
    int32_t value[MAX_ATTRIBUTE_CHANNELS] = {};
    int32_t increment[MAX_ATTRIBUTE_CHANNELS] = {};
    for (int k = 0; k < channels; ++k) {
        value[k] = shl32(a[2 + k], ATTRIBUTE_FRACTION_BITS);
        // Truncated per-step increment: 1 over 3 steps gives 170 a step, so the end holds 510, not 512.
        const int32_t difference = shl32(sub16(b[2 + k], a[2 + k]), ATTRIBUTE_FRACTION_BITS);
        // A single-point edge has major 0: it skips the division and still records its one pixel.
        if (stepper.major > 0) increment[k] = div32(difference, stepper.major);
    }

    for (int point = 0; point <= stepper.major; ++point) {
        if (x < span_tables.left_x[y]) {
            span_tables.left_x[y] = x;
            for (int k = 0; k < channels; ++k) span_tables.left_attr[k][y] = value[k];
        }
        // Not an else: the first pixel on a fresh row becomes both ends. On equal x the earlier
        // edge's attributes stay.
        if (x > span_tables.right_x[y]) {
            span_tables.right_x[y] = x;
            for (int k = 0; k < channels; ++k) span_tables.right_attr[k][y] = value[k];
        }
        stepper.step(x, y);
        for (int k = 0; k < channels; ++k) value[k] = add32(value[k], increment[k]);
    }
    return 1;
}

void scan_polygon(const int16_t* vertices, int16_t count, int16_t* clipped, int16_t words, int16_t nwords) {
    reset_span_tables();
    const int16_t n = clip_polygon_x(vertices, clipped, words, count);
    // The last edge, i = n - 1, reads vertex n, so the clipped list must be closed too.
    for (int16_t i = 0; i < n; ++i) scan_edge(clipped + i * words, nwords, words);
}
