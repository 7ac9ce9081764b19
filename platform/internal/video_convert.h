// The video's pictures from the machine's indexed ones: the exact file's RGB at 320 x 200 or at the
// text screen's 640 x 400 (a 320 x 200 picture doubled), and the shared file's 4:2:0 YUV at 1600 x
// 1200 (each machine pixel a 5 x 6 block).
#pragma once

#include <cstdint>

#include "platform/internal/host.h"

// The exact file's two sizes: the machine's, and the text screen's.
constexpr int EXACT_VIDEO_WIDTH = 320;
constexpr int EXACT_VIDEO_HEIGHT = 200;
constexpr int EXACT_TEXT_VIDEO_WIDTH = 640;
constexpr int EXACT_TEXT_VIDEO_HEIGHT = 400;
constexpr int SHARED_VIDEO_WIDTH = 1600;
constexpr int SHARED_VIDEO_HEIGHT = 1200;

// One plane of a picture: its first byte and the distance from one line to the next.
struct PlaneView {
    uint8_t* data;
    int stride;
};

// The picture at `width` x `height` (320 x 200 or 640 x 400), 3 bytes a pixel in the order red,
// green, blue: as it is, a 320 x 200 one doubled (each pixel 2 x 2), or a 640 x 400 one halved (each
// 2 x 2 square by its top left pixel, exact for a blank text screen).
void indexed_to_exact_rgb(const ScreenPicture& picture, PlaneView rgb, int width, int height);
// The picture scaled to 1600 x 1200 by whole blocks (5 x 6 for 320 x 200; a 640 x 400 text screen
// takes 2 or 3 columns a pixel, 3 lines) as BT.709 limited-range Y, U and V, the chroma of each
// 2 x 2 square the mean of its pixels'.
void indexed_to_shared_yuv(const ScreenPicture& picture, PlaneView y, PlaneView u, PlaneView v);
