// A 64 x 64 texture of palette indices.
#pragma once

#include <cstdint>

constexpr int TEXTURE_SIDE = 64;
constexpr int TEXTURE_BYTES = TEXTURE_SIDE * TEXTURE_SIDE;

// Row-major, row 0 first: texel (u, v) is byte 64 * v + u.
struct Texture64 {
    uint8_t texel[TEXTURE_BYTES];
};

// Shown on the plane by the sixth textured record; zero in the program image, written by
// write_texture_text.
extern Texture64 credits_texture;
