// The artwork of the five scene textures: a background of palette indices and lines of lettering.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int ARTWORK_SIDE = 64;
constexpr int ARTWORK_COUNT = 5;

// Texel (u, v) is byte 64 * v + u, as in the engine's Texture64.
using ArtworkTexels = std::array<uint8_t, ARTWORK_SIDE * ARTWORK_SIDE>;

struct Artwork {
    const char* caption; // one line for the generated source
    ArtworkTexels texels;
};

// Paints all five textures. On failure (a font that cannot be read, lettering that fits no size) returns
// false with a message in error.
bool paint_artwork(const std::string& font_dir, std::array<Artwork, ARTWORK_COUNT>& artwork,
                   std::string& error);
