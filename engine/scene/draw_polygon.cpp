#include "engine/scene/draw_polygon.h"

#include <cstring>

#include "engine/geometry/clip_near.h"
#include "engine/geometry/polygon_gather.h"
#include "engine/geometry/projection.h"
#include "engine/raster/fill_flat.h"
#include "engine/raster/fill_shaded.h"
#include "engine/raster/fill_textured.h"
#include "engine/scene/scene_data.h"

namespace {

constexpr int WORK_LIST_WORDS = 50;

// The vector at a word index of the axis list (index 3 is the second vector).
Vec3 axis_at(const Vec3* axes, int16_t word_index) {
    Vec3 axis;
    std::memcpy(&axis, reinterpret_cast<const unsigned char*>(axes) + 2 * word_index, sizeof axis);
    return axis;
}

// The work lists hold the gathered polygon and, when it is clipped, up to twice its edges plus one.
bool fits_work_lists(const PolygonRecord& record, int16_t records) {
    return record.vertex_words >= FLAT_VERTEX_WORDS && record.vertex_words <= TEXTURED_VERTEX_WORDS &&
           record.edge_count > 0 && records * record.vertex_words <= WORK_LIST_WORDS;
}

// The references name corners of the plane, the axis indices its two axis vectors, and the shifts stay
// within the textured fill's range (a side of at most 64 texels, coordinates that fit 32 bits).
bool references_in_range(const PolygonRecord& record) {
    const int entry_words = record.vertex_words - 2; // the reference and vertex_words - 3 attributes
    for (int entry = 0; entry <= record.edge_count; ++entry) {
        const int16_t reference = record.refs[entry * entry_words];
        if (reference < 0 || reference > 3 * (PLANE_CORNER_COUNT - 1)) return false;
    }
    if (record.vertex_words != TEXTURED_VERTEX_WORDS) return true;
    const auto axis_ok = [](int16_t index) { return index >= 0 && index <= 3 * (PLANE_AXIS_COUNT - 1); };
    return axis_ok(record.axis_u_index) && axis_ok(record.axis_v_index) && record.texture_shift >= 0 &&
           record.texture_shift <= 6 && record.axis_shift >= 0 && record.axis_shift + 9 < 32;
}

void fill(const PolygonRecord& record, const int16_t* screen, int16_t m, const int16_t* view,
          const Vec3* axes) {
    switch (record.vertex_words) {
    case FLAT_VERTEX_WORDS:
        fill_flat(screen, m, record.colour);
        break;
    case SHADED_VERTEX_WORDS:
        fill_shaded(screen, m);
        break;
    default:
        if (record.texture == nullptr) return;
        fill_textured(screen, m, view, axis_at(axes, record.axis_u_index), axis_at(axes, record.axis_v_index),
                      record.texture->texel, record.texture_shift, record.axis_shift);
        break;
    }
}

} // namespace

void draw_polygon(const PolygonRecord& record, const Vec3* corners, const Vec3* axes) {
    // A record outside the work lists' bounds is not a valid record; it draws nothing.
    if (!fits_work_lists(record, int16_t(record.edge_count + 1)) || !references_in_range(record)) return;
    int16_t w1[WORK_LIST_WORDS];
    int16_t w2[WORK_LIST_WORDS];
    const int16_t verdict =
        gather_polygon(record.refs, w1, corners, record.vertex_words, int16_t(record.edge_count + 1));
    if (verdict == POLYGON_REJECTED) return;

    int16_t m = record.edge_count;
    const int16_t* view = w1;
    int16_t* screen = w2;
    if (verdict == POLYGON_NEEDS_CLIP) {
        if (!fits_work_lists(record, int16_t(2 * record.edge_count + 1))) return;
        m = clip_polygon_near(w1, w2, record.vertex_words, record.edge_count);
        view = w2;
        screen = w1;
    }
    project_points(view, screen, record.vertex_words, int16_t(m + 1));
    fill(record, screen, m, view, axes);
}
