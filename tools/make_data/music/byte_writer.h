// Little helpers for laying out binary file images in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void put_u8(Bytes& out, uint32_t value) {
    out.push_back(uint8_t(value & 0xFFu));
}

inline void put_u16_le(Bytes& out, uint32_t value) {
    put_u8(out, value);
    put_u8(out, value >> 8);
}

inline void put_u32_le(Bytes& out, uint32_t value) {
    put_u16_le(out, value);
    put_u16_le(out, value >> 16);
}

inline void put_u16_be(Bytes& out, uint32_t value) {
    put_u8(out, value >> 8);
    put_u8(out, value);
}

// Writes text cut or padded with zero bytes to exactly width bytes.
inline void put_text(Bytes& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) put_u8(out, i < text.size() ? uint8_t(text[i]) : 0u);
}

inline void pad_to_multiple(Bytes& out, size_t multiple) {
    while (out.size() % multiple != 0) out.push_back(0);
}

inline void set_u16_le(Bytes& out, size_t offset, uint32_t value) {
    out[offset] = uint8_t(value & 0xFFu);
    out[offset + 1] = uint8_t((value >> 8) & 0xFFu);
}
