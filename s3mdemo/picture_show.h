// s3mdemo's picture show: six full-screen pictures in one palette, each read into the back buffer and
// revealed row by row straight into video memory over the previous one, then held.
#pragma once

namespace s3mdemo {

// "grrets1.pal" (8-bit components, divided by 4) uploaded; then each picture read, revealed and held:
// 2000 ticks in all when each step fits in its tick. The reveals test no key; the holds end the
// program at their first tick when a key is pending. A missing file ends it with load_file's message.
void run_picture_show();

// The reveals of the picture in the back buffer, one step per tick. reveal_interleaved: 100 steps,
// even rows from the top down and odd rows from the bottom up. wipe_down and wipe_up: 200 steps, one
// row each, with a bar of colour 15 on the next row to come, none after the last.
void reveal_interleaved();
void wipe_down();
void wipe_up();

} // namespace s3mdemo
