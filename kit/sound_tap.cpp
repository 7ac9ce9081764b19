#include "kit/sound_tap.h"

#include <atomic>

namespace {
// The recording that listens; written by the program's thread at an output's open and close, read by
// the thread that plays (the audio device's, the clock's, the mixing thread).
std::atomic<const SoundRecording*> listening{nullptr};
} // namespace

void sound_tap_open(const SoundRecording* recording, int32_t rate, int channels) {
    if (recording) recording->start(rate, channels);
    listening.store(recording);
}

void sound_tap(const float* frames, size_t frame_count) {
    if (const SoundRecording* recording = listening.load()) recording->write(frames, frame_count);
}

void sound_tap_close() {
    listening.store(nullptr);
}
