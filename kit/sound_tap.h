// The tap on the kit's sound: whichever output plays it, every frame that leaves the mixer through
// the output (as the device takes it, or as the silent device would have played it) passes here, and
// the tap hands it to the run's recording. So a capture has its sound in every clock and with every
// output, and no output knows where its sound is recorded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sound_run.h"

// An output starts at this format; `recording` (nullptr: none) takes what the tap sees until it closes.
void sound_tap_open(const SoundRecording* recording, int32_t rate, int channels);
// Interleaved frames of the open output's format, as they leave it. Any thread.
void sound_tap(const float* frames, size_t frame_count);
void sound_tap_close();
