// One character cell of the text-mode font: 8 x 16 pixels, ink or paper.
#pragma once

#include <array>
#include <cstdint>

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

struct Cell {
    bool pixel[CELL_HEIGHT][CELL_WIDTH] = {};
};

// Row r as one byte, bit 7 the leftmost pixel.
inline uint8_t cell_row_bits(const Cell& cell, int row) {
    unsigned bits = 0;
    for (int x = 0; x < CELL_WIDTH; ++x) {
        if (cell.pixel[row][x]) bits |= 0x80u >> x;
    }
    return static_cast<uint8_t>(bits);
}
