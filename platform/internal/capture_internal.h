// The capture as the platform's start-up, scan-out and exit drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/internal/host.h"
#include "platform/internal/output_file.h"

// Creates the folder if needed, takes its lock (one capture at a time), opens DIR/audio.wav and starts
// `threads` frame encoders (0: one per core); false (after a message) when the folder cannot be made,
// another run captures into it, or it already holds frames or a sound file.
bool capture_open(const char* dir, int threads = 0);
// Opens a WAV file for the sound alone (--wav); false after a message.
bool capture_open_sound_file(const char* path);
// Opens the video file (--video): its extension names the kind (.mkv exact, .mp4 to share); false
// after a message when it cannot be written. text_screen: the program shows the 640 x 400 text
// screen, so the exact file is made at that size.
bool capture_open_video(const char* path, bool text_screen);
// True while frames are captured (as PNG files or into the video).
bool capture_takes_frames();
// Hands refresh k's picture to the capture, which writes it as DIR/frame-NNNNNN.png.
void capture_frame(int64_t k, const ScreenPicture& picture);
// What the capture has written so far, for the progress line: "N PNG, M in NAME.mkv".
std::string capture_progress_text();
// Writes every frame handed over, brings the sound to machine time `end` (silence, or cut back) and
// finishes the WAV files' sizes, and gives the folder's lock back. A failure on the way is recorded
// as a stop request.
void capture_close(MachineTime end);

// Writes an 8-bit indexed PNG (the capture's format) as one file; false, with the reason, when it
// cannot be written whole (no part of it is left).
bool write_indexed_png(const char* path, const ScreenPicture& picture, std::string& reason);

// The sound files: opened at start-up, finished at the end. In between they take the sound kit's
// output through the run's SoundRecording (platform/sound_run.h): capture_sound_start and
// capture_sound_write are its two routines.
bool capture_sound_open(const char* path, OutputName name);
void capture_sound_close(MachineTime end);
// At capture_sound_close, the files are removed instead of finished (platform_discard_sound_files).
void capture_sound_discard();
// True when the run writes its sound to a file (and no write has failed).
bool capture_takes_sound();
void capture_sound_start(int32_t rate, int channels);
void capture_sound_write(const float* frames, size_t frame_count);
// The video file takes the recorded sound too.
void capture_sound_to_video();
// The recording's sound format, fixed from now on (the first output's, or the kit's default when
// none has started yet).
void capture_sound_fix_format(int32_t& rate, int& channels);
