// The span tables: per screen row, the leftmost and rightmost pixel of the polygon being filled and
// the attribute values there, written by the edge scanner and read by the fills' row walks.
#pragma once

#include <cstdint>

constexpr int SPAN_ROWS = 200;
constexpr int MAX_ATTRIBUTE_CHANNELS = 3;
// Attributes along edges and spans carry 9 fraction bits (the attribute word times 512).
constexpr int ATTRIBUTE_FRACTION_BITS = 9;

struct SpanTables {
    int16_t min_y;
    int16_t max_y;
    int16_t left_x[SPAN_ROWS];
    int16_t right_x[SPAN_ROWS];
    // Meaningful only on rows whose x entry was written for the current polygon; never reset.
    int32_t left_attr[MAX_ATTRIBUTE_CHANNELS][SPAN_ROWS];
    int32_t right_attr[MAX_ATTRIBUTE_CHANNELS][SPAN_ROWS];
};

// The one instance: reset and written by the fills (through scan_edge), one polygon at a time.
extern SpanTables span_tables;

// min_y 0x7FFF, max_y 0x8000 and every left_x 0x7FFF, right_x 0x8000; the attributes stay.
void reset_span_tables();
// Records the edge from `vertex` to the vertex `stride` words later: x, y, then nwords - 2 attribute
// channels (nwords <= 5). The edge is clipped to rows 0..199 first; x must already lie in 0..319.
// Returns 0 when the edge lies wholly above or below the screen and nothing was recorded.
int16_t scan_edge(const int16_t* vertex, int16_t nwords, int16_t stride);
// The first steps of every fill: reset, clip the closed list in x into `clipped` (room for 2 * count
// + 1 vertices of `words`), and scan the clipped edges with nwords words each.
void scan_polygon(const int16_t* vertices, int16_t count, int16_t* clipped, int16_t words, int16_t nwords);
