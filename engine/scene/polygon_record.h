// How one polygon of the scene is described: its kind, colour or texture, and its vertex references.
#pragma once

#include <cstdint>

#include "engine/scene/texture64.h"

constexpr int POLYGON_REF_WORDS = 48;

constexpr int16_t FLAT_VERTEX_WORDS = 3;     // x, y, z
constexpr int16_t SHADED_VERTEX_WORDS = 4;   // x, y, z, colour index
constexpr int16_t TEXTURED_VERTEX_WORDS = 5; // x, y, z, u, v

struct PolygonRecord {
    int16_t vertex_words;     // 3 flat, 4 shaded, 5 textured: selects the fill
    int16_t colour;           // of a flat polygon; only the low 8 bits are used
    const Texture64* texture; // null unless textured
    int16_t texture_shift;    // log2 of the texture side
    int16_t axis_shift;       // log2 of the texels one axis vector spans
    int16_t axis_u_index;     // word index into the rotated axis list: texture columns advance along it
    int16_t axis_v_index;     // likewise for texture rows
    int16_t edge_count;
    // edge_count + 1 entries: a reference word (3k designates corner k) and vertex_words - 3 attribute
    // words; the last entry closes the polygon. The words after it are 0.
    int16_t refs[POLYGON_REF_WORDS];
};
