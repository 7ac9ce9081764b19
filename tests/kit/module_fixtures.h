// Test fixtures: small MOD and S3M modules built byte by byte, with one looped sawtooth instrument
// and a few bars of notes, so that the kit's loader and mixer have real music to work on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

constexpr int ROWS_PER_PATTERN = 64;
constexpr int SAMPLE_BYTES = 64; // one period of the sawtooth, looped

inline void put_be16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
inline void put_le16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void put_le32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
inline void put_text(Bytes& b, size_t at, const char* text) {
    std::memcpy(&b[at], text, std::strlen(text));
}

// A full-scale sawtooth, signed 8-bit.
inline int8_t saw(int i) {
    return int8_t(i * 256 / SAMPLE_BYTES - 128);
}

// Amiga periods of a little tune (C-2 .. C-3), one note every four rows.
constexpr uint16_t TUNE_PERIODS[] = {428, 381, 339, 320, 285, 254, 226, 214};

struct ModShape {
    const char* tag = "M.K.";
    int channels = 4;
    int patterns = 2;     // played in order; 7.68 s each at the default speed 6 and tempo 125
    int instruments = 31; // 15 makes the older layout without a tag
    int samples = 1;      // instruments 1 .. samples hold the sawtooth, stored in that order
};

// A module in ProTracker's layout (or the 15-instrument layout before it).
inline Bytes make_mod(const ModShape& shape = {}) {
    const size_t header = 20 + size_t(shape.instruments) * 30 + 2 + 128 + (shape.instruments == 31 ? 4 : 0);
    const size_t pattern_bytes = size_t(ROWS_PER_PATTERN) * size_t(shape.channels) * 4;
    const size_t samples_at = header + pattern_bytes * size_t(shape.patterns);
    Bytes b(samples_at + size_t(shape.samples) * SAMPLE_BYTES, 0);
    put_text(b, 0, "kit fixture");
    for (int i = 0; i < shape.samples; ++i) {
        const size_t sample = 20 + size_t(i) * 30; // length, no finetune, full volume, looped whole
        put_text(b, sample, "saw");
        put_be16(b, sample + 22, SAMPLE_BYTES / 2);
        b[sample + 25] = 64;
        put_be16(b, sample + 26, 0);
        put_be16(b, sample + 28, SAMPLE_BYTES / 2);
        for (int j = 0; j < SAMPLE_BYTES; ++j) b[samples_at + size_t(i * SAMPLE_BYTES + j)] = uint8_t(saw(j));
    }
    const size_t song = 20 + size_t(shape.instruments) * 30;
    b[song] = uint8_t(shape.patterns);
    b[song + 1] = 127;
    for (int i = 0; i < shape.patterns; ++i) b[song + 2 + size_t(i)] = uint8_t(i);
    if (shape.instruments == 31) put_text(b, song + 130, shape.tag);
    for (int p = 0; p < shape.patterns; ++p)
        for (int row = 0; row < ROWS_PER_PATTERN; row += 4) {
            const uint16_t period = TUNE_PERIODS[(row / 4 + p) % 8];
            const size_t at = header + pattern_bytes * size_t(p) + size_t(row) * size_t(shape.channels) * 4;
            b[at] = uint8_t(period >> 8); // instrument 1: high nibble 0 here, low nibble below
            b[at + 1] = uint8_t(period);
            b[at + 2] = 0x10;
        }
    return b;
}

inline size_t to_paragraph(size_t at) {
    return (at + 15) / 16 * 16;
}

// A Scream Tracker 3 module with one pattern of notes on two channels, played by `orders`. Its
// blocks: the header, the instrument header, then the sample data and the pattern, or with
// samples_last the pattern and then the sample data.
inline Bytes make_s3m(const std::vector<uint8_t>& orders = {0, 255}, bool samples_last = false) {
    const size_t order_count = orders.size();
    const size_t pointers = 0x60 + order_count;
    const size_t instrument = to_paragraph(pointers + 4);
    Bytes packed;
    for (int row = 0; row < ROWS_PER_PATTERN; ++row) {
        if (row % 4 == 0)
            for (uint8_t channel = 0; channel < 2; ++channel) {
                packed.push_back(uint8_t(0x20 | channel));     // note and instrument follow
                packed.push_back(uint8_t(0x40 + row / 8 % 8)); // octave 4, C .. G
                packed.push_back(1);
            }
        packed.push_back(0); // end of row
    }
    const size_t pattern_bytes = 2 + packed.size();
    const size_t first_block = instrument + 0x50;
    const size_t sample_data = samples_last ? to_paragraph(first_block + pattern_bytes) : first_block;
    const size_t pattern = samples_last ? first_block : to_paragraph(sample_data + SAMPLE_BYTES);
    Bytes b(std::max(sample_data + SAMPLE_BYTES, pattern + pattern_bytes), 0);
    put_text(b, 0, "kit fixture");
    b[0x1C] = 0x1A;
    b[0x1D] = 16;
    put_le16(b, 0x20, uint16_t(order_count));
    put_le16(b, 0x22, 1);
    put_le16(b, 0x24, 1);
    put_le16(b, 0x28, 0x1320);
    put_le16(b, 0x2A, 2); // unsigned samples
    put_text(b, 0x2C, "SCRM");
    b[0x30] = 64;
    b[0x31] = 6;
    b[0x32] = 125;
    b[0x33] = 0xB0; // stereo
    for (int c = 0; c < 32; ++c) b[0x40 + size_t(c)] = c == 0 ? 0 : c == 1 ? 8 : 255;
    for (size_t i = 0; i < order_count; ++i) b[0x60 + i] = orders[i];
    put_le16(b, pointers, uint16_t(instrument / 16));
    put_le16(b, pointers + 2, uint16_t(pattern / 16));
    b[instrument] = 1;
    put_text(b, instrument + 1, "SAW.RAW");
    put_le16(b, instrument + 14, uint16_t(sample_data / 16));
    put_le32(b, instrument + 16, SAMPLE_BYTES);
    put_le32(b, instrument + 20, 0);
    put_le32(b, instrument + 24, SAMPLE_BYTES);
    b[instrument + 28] = 64;
    b[instrument + 31] = 1; // looped
    put_le32(b, instrument + 32, 8363);
    put_text(b, instrument + 48, "saw");
    put_text(b, instrument + 76, "SCRS");
    for (int i = 0; i < SAMPLE_BYTES; ++i) b[sample_data + size_t(i)] = uint8_t(saw(i) + 128);
    put_le16(b, pattern, uint16_t(pattern_bytes));
    std::memcpy(&b[pattern + 2], packed.data(), packed.size());
    return b;
}

inline std::string as_string(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace fixtures
