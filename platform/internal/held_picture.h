// A copy of a picture as the capture's threads take it (the PNG frames' and the video's): its size,
// its pixels and the DAC's 8-bit palette, kept while another thread encodes it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/internal/host.h"

struct HeldPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // at least width x height
    uint8_t palette[768];
};

// True when `held` exists and is the same picture (frame and palette): a repeat costs no encoding.
inline bool holds_same_picture(const HeldPicture* held, const ScreenPicture& picture) {
    const size_t count = size_t(picture.width) * size_t(picture.height);
    return held && held->width == picture.width && held->height == picture.height &&
           std::memcmp(held->palette, picture.palette, 768) == 0 &&
           std::memcmp(held->pixels.data(), picture.pixels, count) == 0;
}
