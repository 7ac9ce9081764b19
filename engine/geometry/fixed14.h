// The scalar types of the 3D arithmetic and the wrap-around helpers it is written with.
//
// The engine's arithmetic is defined by width: coordinates wrap in 16 bits, products and rasteriser
// values in 32 bits. Every such operation goes through these helpers, which compute in unsigned
// arithmetic (where wrapping is defined) and convert back, so no signed overflow ever happens.
#pragma once

#include <cstdint>

// Signed value / 16384. The converter never produces a magnitude above 16383, so one is 16383.
using Fixed14 = int32_t;
// 256 steps per turn; wraps modulo 256.
using Angle = uint8_t;

constexpr int FIXED14_SHIFT = 14;

// An angle turned by `by` steps, forwards (direction > 0) or backwards, modulo 256.
constexpr Angle turn_angle(Angle angle, int direction, uint8_t by) {
    return Angle(direction > 0 ? angle + by : angle - by);
}

// The low 16 bits of a value, as a signed 16-bit word.
constexpr int16_t wrap16(int32_t value) {
    return int16_t(uint16_t(uint32_t(value)));
}
constexpr int16_t add16(int16_t a, int16_t b) {
    return int16_t(uint16_t(uint16_t(a) + uint16_t(b)));
}
constexpr int16_t sub16(int16_t a, int16_t b) {
    return int16_t(uint16_t(uint16_t(a) - uint16_t(b)));
}

// 32-bit two's-complement arithmetic: the low 32 bits of the exact result.
constexpr int32_t add32(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
constexpr int32_t sub32(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}
constexpr int32_t mul32(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}
constexpr int32_t neg32(int32_t a) {
    return int32_t(0u - uint32_t(a));
}
constexpr int32_t shl32(int32_t a, int shift) {
    return int32_t(uint32_t(a) << shift);
}
// Signed division truncating toward zero; the one quotient that does not fit, -2^31 / -1, is -2^31.
// The divisor must not be zero.
constexpr int32_t div32(int32_t a, int32_t b) {
    if (b == -1) return neg32(a);
    return a / b;
}

// The product rule: the low 32 bits of the product, shifted right arithmetically by 14 (which rounds
// toward minus infinity: -50 * 16383 >> 14 is -50, while 50 * 16383 >> 14 is 49).
constexpr int32_t mul_shift14(int32_t a, int32_t b) {
    return mul32(a, b) >> FIXED14_SHIFT;
}
