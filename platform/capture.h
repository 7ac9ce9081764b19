// The capture's sound, as the sound kit's outputs hand it over: what was played (or, on the silent
// device, would have been), into the capture's audio.wav and the --wav file.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the run writes its sound to a file.
bool capture_takes_sound();
// An output starts at machine time now with this format; the file holds silence up to now, so that
// the sound keeps step with the pictures from machine time 0. The file takes the format of the first
// output; an output of another format is not written (a message says so) and stays silent in it.
void capture_sound_start(int32_t rate, int channels);
// Interleaved frames as the output plays them (rounded to 16 bits, clipped). Any thread.
void capture_sound_write(const float* frames, size_t frame_count);
