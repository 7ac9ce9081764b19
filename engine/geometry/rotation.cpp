#include "engine/geometry/rotation.h"

Matrix3 current_rotation;

namespace {

// The matrix of the reversed pair: written by build_rotation_reversed, read by rotate_points_reversed.
struct ReversedRotationState {
    Matrix3 matrix;
};
ReversedRotationState reversed_rotation;

struct AngleTerms {
    Fixed14 sa, ca, sb, cb, sc, cc;
};

AngleTerms angle_terms(uint16_t a, uint16_t b, uint16_t c) {
    // The mask makes indices wrap: 256 reads entry 0, and 0xFFFF, one step back from zero, reads
    // entry 255.
    return {SineTable[a & 0xFF],   CosineTable[a & 0xFF], SineTable[b & 0xFF],
            CosineTable[b & 0xFF], SineTable[c & 0xFF],   CosineTable[c & 0xFF]};
}

// Each product is shifted on its own before it is summed, and every sum is cut to 16 bits: the
// rotation wraps like the 16-bit coordinates it produces.
void rotate_with(const Matrix3& matrix, const Vec3* src, Vec3* dst, int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
        // All three inputs are read before anything is stored, because every output row needs the
        // original x, y and z when dst is src.
        const int32_t in[3] = {src[i].x, src[i].y, src[i].z};
        int16_t out[3];
        for (int r = 0; r < 3; ++r) {
            int16_t sum = 0;
            for (int c = 0; c < 3; ++c) sum = add16(sum, wrap16(mul_shift14(in[c], matrix.m[r][c])));
            out[r] = sum;
        }
        dst[i] = {out[0], out[1], out[2]};
    }
}

} // namespace

void build_rotation(uint16_t a, uint16_t b, uint16_t c) {
    const AngleTerms t = angle_terms(a, b, c);
    Fixed14(&m)[3][3] = current_rotation.m;
    // Three-factor terms shift the first product before the third factor; negation follows the shift.
    m[0][0] = sub32(mul_shift14(t.ca, t.cc), mul_shift14(mul_shift14(t.sb, t.sc), t.sa));
    m[0][1] = add32(mul_shift14(t.sa, t.cc), mul_shift14(mul_shift14(t.sb, t.sc), t.ca));
    // The largest table entry is 16383, not 16384, so even with all angles zero a coordinate of
    // 1000 comes out as 999.
    m[0][2] = mul_shift14(t.cb, t.sc);
    m[1][0] = neg32(mul_shift14(t.sa, t.cb));
    m[1][1] = mul_shift14(t.ca, t.cb);
    m[1][2] = neg32(t.sb); // the table value itself, unscaled
    m[2][0] = sub32(neg32(mul_shift14(t.ca, t.sc)), mul_shift14(mul_shift14(t.sb, t.cc), t.sa));
    m[2][1] = sub32(mul_shift14(mul_shift14(t.sb, t.cc), t.ca), mul_shift14(t.sa, t.sc));
    m[2][2] = mul_shift14(t.cb, t.cc);
}

void rotate_points(const Vec3* src, Vec3* dst, int16_t count) {
    rotate_with(current_rotation, src, dst, count);
}

void build_rotation_reversed(uint16_t a, uint16_t b, uint16_t c) {
    const AngleTerms t = angle_terms(a, b, c);
    Fixed14(&n)[3][3] = reversed_rotation.matrix.m;
    n[0][0] = add32(mul_shift14(mul_shift14(t.sa, t.sb), t.sc), mul_shift14(t.ca, t.cc));
    n[0][1] = mul_shift14(t.cb, t.sa);
    n[0][2] = sub32(mul_shift14(t.ca, t.sc), mul_shift14(mul_shift14(t.sa, t.sb), t.cc));
    n[1][0] = sub32(mul_shift14(mul_shift14(t.ca, t.sb), t.sc), mul_shift14(t.sa, t.cc));
    n[1][1] = mul_shift14(t.cb, t.ca);
    n[1][2] = sub32(neg32(mul_shift14(mul_shift14(t.ca, t.sb), t.cc)), mul_shift14(t.sa, t.sc));
    n[2][0] = neg32(mul_shift14(t.cb, t.sc));
    n[2][1] = t.sb;
    n[2][2] = mul_shift14(t.cb, t.cc);
}

void rotate_points_reversed(const Vec3* src, Vec3* dst, int16_t count) {
    rotate_with(reversed_rotation.matrix, src, dst, count);
}
