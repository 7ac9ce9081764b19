// The capture as the platform's start-up, scan-out and exit drive it.
#pragma once

#include <cstdint>

#include "platform/host.h"

// Creates the folder if needed; false (after a message) when it cannot be made.
bool capture_open(const char* dir);
// Writes refresh k's picture as DIR/frame-NNNNNN.png.
void capture_frame(int64_t k, const ScreenPicture& picture);
// Finishes audio.wav (its sizes) and ends the capture.
void capture_close();
// Writes an 8-bit indexed PNG; false when the file cannot be written.
bool write_indexed_png(const char* path, const ScreenPicture& picture);
