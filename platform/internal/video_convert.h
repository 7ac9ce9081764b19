// The video's pictures from the machine's indexed ones: the exact file's RGB at the text screen's
// size (a 320 x 200 picture doubled), and the shared file's 4:2:0 YUV at 1600 x 1200 (each machine
// pixel a 5 x 6 block).
#pragma once

#include <cstdint>

#include "platform/internal/host.h"

constexpr int EXACT_VIDEO_WIDTH = 640;
constexpr int EXACT_VIDEO_HEIGHT = 400;
constexpr int SHARED_VIDEO_WIDTH = 1600;
constexpr int SHARED_VIDEO_HEIGHT = 1200;

// One plane of a picture: its first byte and the distance from one line to the next.
struct PlaneView {
    uint8_t* data;
    int stride;
};

// A 320 x 200 picture doubled (each pixel 2 x 2) or a 640 x 400 one as it is, 3 bytes a pixel in
// the order red, green, blue.
void indexed_to_exact_rgb(const ScreenPicture& picture, PlaneView rgb);
// The picture scaled to 1600 x 1200 by whole blocks (5 x 6 for 320 x 200; a 640 x 400 text screen
// takes 2 or 3 columns a pixel, 3 lines) as BT.709 limited-range Y, U and V, the chroma of each
// 2 x 2 square the mean of its pixels'.
void indexed_to_shared_yuv(const ScreenPicture& picture, PlaneView y, PlaneView u, PlaneView v);
