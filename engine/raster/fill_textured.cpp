#include "engine/raster/fill_textured.h"

#include "engine/display/display.h"
#include "engine/geometry/fixed14.h"
#include "engine/geometry/projection.h"
#include "engine/raster/span_tables.h"

// The fill inverts the projection per pixel: the ray S = (x', y', 256) through a pixel meets the plane
// P + a U + b V at a = (S . Mu) / (S . Md), b = (S . Mv) / (S . Md), with Mu = P x V, Mv = U x P and
// Md = V x U. The dot products are taken divided by 256, term by term; all of it wraps in 32 bits.

namespace {

struct Vec3x32 {
    int32_t x, y, z;
};

Vec3x32 widen(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// a x b, each component the difference of two 32-bit products.
Vec3x32 cross(const Vec3x32& a, const Vec3x32& b) {
    return {sub32(mul32(a.y, b.z), mul32(a.z, b.y)), sub32(mul32(a.z, b.x), mul32(a.x, b.z)),
            sub32(mul32(a.x, b.y), mul32(a.y, b.x))};
}

int32_t scaled_term(int32_t factor, int32_t position) {
    return mul32(factor, position) >> 8;
}

struct TextureMapping {
    Vec3x32 mu, mv, md;
    int32_t ub, vb;       // texture coordinates at the plane point, 9 fraction bits
    int coordinate_shift; // axis_shift + 9
    int32_t mask;         // wrap to the texture side
    int16_t texture_shift;
    const uint8_t* texture;
    // The row terms of the current row.
    int32_t ru, rv, rd;
    // The last exact coordinates; kept where the denominator is zero (zero before the first).
    int32_t u = 0, v = 0;

    void start_row(int32_t y_offset) {
        ru = add32(scaled_term(mu.y, y_offset), mu.z);
        rv = add32(scaled_term(mv.y, y_offset), mv.z);
        rd = add32(scaled_term(md.y, y_offset), md.z);
    }

    void evaluate(int32_t x_offset) {
        const int32_t den = add32(scaled_term(md.x, x_offset), rd);
        if (den == 0) return;
        u = add32(div32(shl32(add32(scaled_term(mu.x, x_offset), ru), coordinate_shift), den), ub);
        v = add32(div32(shl32(add32(scaled_term(mv.x, x_offset), rv), coordinate_shift), den), vb);
    }
};

TextureMapping make_mapping(const int16_t* view_vertices, const Vec3& axis_u, const Vec3& axis_v,
                            const uint8_t* texture, int16_t texture_shift, int16_t axis_shift) {
    const Vec3x32 p = {view_vertices[0], view_vertices[1], view_vertices[2]};
    const Vec3x32 u = widen(axis_u), v = widen(axis_v);
    TextureMapping mapping;
    mapping.mu = cross(p, v);
    mapping.mv = cross(u, p);
    mapping.md = cross(v, u);
    // A 16-bit product, sign-extended; the wrap mask makes its width immaterial.
    mapping.ub = wrap16(mul32(view_vertices[3], 512));
    mapping.vb = wrap16(mul32(view_vertices[4], 512));
    mapping.coordinate_shift = axis_shift + ATTRIBUTE_FRACTION_BITS;
    // Formed in 16 bits and sign-extended: 0x7FFF for a 64-texel side.
    mapping.mask = int16_t(uint16_t((1u << (texture_shift + ATTRIBUTE_FRACTION_BITS)) - 1u));
    mapping.texture_shift = texture_shift;
    mapping.texture = texture;
    return mapping;
}

void texture_span(TextureMapping& mapping, BackBuffer* row, int16_t y) {
    int32_t x = span_tables.left_x[y] - SCREEN_CENTRE_X;
    const int32_t end = span_tables.right_x[y] - SCREEN_CENTRE_X; // exclusive
    mapping.evaluate(x);
    while (x < end) {
        int32_t segment_end = x + SUBSPAN_LENGTH;
        if (segment_end > end) segment_end = end;
        int32_t us = mapping.u, vs = mapping.v;
        mapping.evaluate(segment_end);
        // The segment is affine; its end values start the next segment.
        const int32_t du = div32(sub32(mapping.u, us), segment_end - x);
        const int32_t dv = div32(sub32(mapping.v, vs), segment_end - x);
        // The wrap to the texture side is taken for each texel while the coordinates step on unwrapped:
        // the mask keeps the low bits of a sum, which the bits above them do not change, so the texels
        // are those of wrapping at every step, and the loop carries two plain additions.
        const uint32_t mask = uint32_t(mapping.mask);
        const int texture_shift = mapping.texture_shift;
        const uint8_t* texture = mapping.texture;
        uint32_t u = uint32_t(us), v = uint32_t(vs);
        BackBuffer* pixel = row + SCREEN_CENTRE_X + x;
        BackBuffer* const segment_stop = row + SCREEN_CENTRE_X + segment_end;
#pragma GCC unroll 4
        for (; pixel < segment_stop; ++pixel) {
            *pixel = texture[(((v & mask) >> ATTRIBUTE_FRACTION_BITS) << texture_shift) +
                             ((u & mask) >> ATTRIBUTE_FRACTION_BITS)];
            u += uint32_t(du);
            v += uint32_t(dv);
        }
        x = segment_end;
    }
}

} // namespace

void fill_textured(const int16_t* vertices, int16_t count, const int16_t* view_vertices, const Vec3& axis_u,
                   const Vec3& axis_v, const uint8_t* texture, int16_t texture_shift, int16_t axis_shift) {
    constexpr int16_t WORDS = 4;
    if (count > TEXTURED_FILL_MAX_EDGES) return; // the x clip could overrun the buffer
    int16_t clipped[100];
    scan_polygon(vertices, count, clipped, WORDS, 2);
    if (span_tables.min_y > span_tables.max_y) return;

    TextureMapping mapping = make_mapping(view_vertices, axis_u, axis_v, texture, texture_shift, axis_shift);
    BackBuffer* row = drawing_target() + SCREEN_WIDTH * span_tables.min_y;
    for (int16_t y = span_tables.min_y; y <= span_tables.max_y; ++y, row += SCREEN_WIDTH) {
        mapping.start_row(y - SCREEN_CENTRE_Y);
        texture_span(mapping, row, y);
    }
}
