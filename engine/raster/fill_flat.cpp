/*
 * Paints a polygon row by row: scan_polygon clips it and leaves each row's ends in span_tables,
 * then memset fills between them.
 */
#include "engine/raster/fill_flat.h"

#include <cstring>

#include "engine/display/display.h"
#include "engine/raster/span_tables.h"

void fill_flat(const int16_t* vertices, int16_t count, int16_t colour) {
    constexpr int16_t WORDS = 2;
    if (count > FLAT_FILL_MAX_EDGES) return; // the x clip could overrun the buffer
    int16_t clipped[50];
    scan_polygon(vertices, count, clipped, WORDS, WORDS);
    if (span_tables.min_y > span_tables.max_y) return;
    BackBuffer* row = drawing_target() + SCREEN_WIDTH * span_tables.min_y;
    for (int16_t y = span_tables.min_y; y <= span_tables.max_y; ++y, row += SCREEN_WIDTH) {
        const int16_t left = span_tables.left_x[y];
        // Both ends are inclusive, hence the 1: left 5 and right 7 paint three pixels.
        std::memset(row + left, uint8_t(colour), size_t(span_tables.right_x[y] - left + 1));
    }
}
