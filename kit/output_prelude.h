// The prelude of a sound output that opens while the run's output is still quiet (a run that starts
// later in the show, whose prelude runs in virtual time): a clock timer mixes the music in step with
// machine time and drops it, so that the music is at its place at the start point when the output
// begins; then `begin` lets the device play. Meanwhile the device must not pull the mixer. The sound
// tap sees the dropped frames as it would have seen the device's (the recording keeps its count).
#pragma once

#include <cstdint>

#include "platform/sound_run.h"

// `run.quiet` tells when the output begins.
void output_prelude_start(const SoundRun& run, int32_t rate, int channels, void (*begin)());
// True from the start until the output has begun.
bool output_prelude_running();
// Removes the timer (at the output's close).
void output_prelude_stop();
