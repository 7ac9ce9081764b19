// 8-bit indexed PNG pictures in memory, the same bytes for the same picture on every run and thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/internal/host.h"

// Encodes the picture (the palette as its 256 PLTE entries) into out, replacing what it held; false
// when the encoder fails.
bool encode_indexed_png(const ScreenPicture& picture, std::vector<uint8_t>& out);
