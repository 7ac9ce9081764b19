#include "engine/raster/fill_shaded.h"

#include "engine/display/display.h"
#include "engine/geometry/fixed14.h"
#include "engine/raster/span_tables.h"

namespace {

void shade_span(BackBuffer* row, int16_t y) {
    const int16_t left = span_tables.left_x[y];
    const int16_t right = span_tables.right_x[y];
    int32_t value = span_tables.left_attr[0][y];
    int32_t step = 0;
    // Divided by the pixel count, not the distance: the last pixel stays a step short of the right value.
    if (right > left) step = div32(sub32(span_tables.right_attr[0][y], value), int32_t(right - left + 1));
    for (int16_t x = left; x <= right; ++x) {
        row[x] = uint8_t(uint32_t(value >> ATTRIBUTE_FRACTION_BITS));
        value = add32(value, step);
    }
}

} // namespace

void fill_shaded(const int16_t* vertices, int16_t count) {
    constexpr int16_t WORDS = 3;
    if (count > SHADED_FILL_MAX_EDGES) return; // the x clip could overrun the buffer
    int16_t clipped[100];
    scan_polygon(vertices, count, clipped, WORDS, WORDS);
    if (span_tables.min_y > span_tables.max_y) return;
    BackBuffer* row = drawing_target() + SCREEN_WIDTH * span_tables.min_y;
    for (int16_t y = span_tables.min_y; y <= span_tables.max_y; ++y, row += SCREEN_WIDTH) shade_span(row, y);
}
