// The one synthesised drum sound, the riser of the build-ups, made for a playing rate in Hz; and
// the mixing of hits.
#pragma once

#include <cstdint>

#include "tools/make_data/music/synth_core.h"

// A rising band of noise, growing louder, for build-ups.
Signal sweep_signal(double rate, double length, uint32_t seed);

// Adds b into a (a grows to the longer length), b scaled by gain.
void mix_into(Signal& a, const Signal& b, double gain);
