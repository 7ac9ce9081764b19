// s3mdemo's picture phase: the full-screen picture with its two palettes and two lines of text
// running over it, drawn straight into video memory.
#pragma once

#include <cstdint>

namespace s3mdemo {

// One line: from column 320 while above -320, one column a frame and one more for each tick a frame
// overran, in white on colour 112, nothing erased between frames. A key ends the program.
void run_opaque_line(const char* text, int16_t row);
// The picture in its first palette; the first line; a wait; the fade to the second palette; the
// second line; a wait; the fade back; a wait.
void run_picture_with_lines();

} // namespace s3mdemo
