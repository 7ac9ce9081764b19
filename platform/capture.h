// The capture: every refresh as an 8-bit indexed PNG, and the sound output as a WAV file.
#pragma once

#include <cstddef>
#include <cstdint>

// The capture folder, or nullptr when the run captures nothing.
const char* capture_dir();
// Sound output for DIR/audio.wav: interleaved 16-bit stereo frames at CAPTURE_AUDIO_RATE.
constexpr int CAPTURE_AUDIO_RATE = 48000;
void capture_audio_write(const int16_t* frames, size_t frame_count);
