// The video tap (--video=FILE): beside the capture's PNG frames, every refresh's picture and the
// recorded sound go into one video file, encoded on a thread of its own (and the encoder's
// threads); the program's thread only hands over a copy of each picture. The file is written under
// a temporary name in its folder and renamed into place once complete, so a run that fails leaves
// no file that looks whole. Native builds only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/internal/host.h"

// Checks the name's extension and the installed encoders and creates the temporary file; false
// after a message naming the file. text_screen: the exact file is made at the text screen's 640 x
// 400 (also when the first picture is the text screen), else at 320 x 200.
bool video_open(const char* path, bool text_screen);
// True from a successful video_open to video_close.
bool video_takes_frames();
// Hands over refresh k's picture (copied); waits while the encoder is far behind. The first picture
// starts the encoding, with the recording's sound format from then on.
void video_frame(int64_t k, const ScreenPicture& picture);
// The recorded sound as the WAV file takes it: interleaved 16-bit frames. Any thread.
void video_sound(const int16_t* frames, size_t frame_count);
// The recorded sound holds `frames` frames in all: what came beyond leaves, silence makes up a lack.
void video_sound_end(uint64_t frames);
// The refreshes in the file so far (any thread) and the file's name.
int64_t video_pictures_written();
const char* video_path();
// At video_close, the file is removed instead of given its name: the run leaves no recording.
void video_discard();
// Encodes what was handed over, finishes the file and gives it its name, and joins the thread. A
// failure (now or before) is recorded as a stop request naming the file; the file then leaves.
void video_close();
