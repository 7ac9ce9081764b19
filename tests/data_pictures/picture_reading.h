// Reading the build's picture and palette files as the programs see them: bytes, and 6-bit colours.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes read_data_file(const std::string& name) {
    std::ifstream in(std::string(DEMO_DATA_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Colour6 {
    int r, g, b;
};

// Brightness of a 6-bit colour, 0..63.
inline int brightness(Colour6 c) {
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// A palette of 6-bit colours from a file of 8-bit (shift 2) or 6-bit (shift 0) components.
inline std::vector<Colour6> palette6(const Bytes& file, int shift) {
    std::vector<Colour6> palette;
    for (size_t i = 0; i + 2 < file.size(); i += 3)
        palette.push_back({file[i] >> shift, file[i + 1] >> shift, file[i + 2] >> shift});
    return palette;
}
