// Drum and cymbal sounds. Each is made for a playing rate in Hz and plays once.
#pragma once

#include <cstdint>

#include "tools/make_data/music/synth_core.h"

struct KickShape {
    double start_hz = 160.0; // pitch at the hit, falling to end_hz
    double end_hz = 48.0;
    double pitch_decay = 0.03; // seconds
    double amp_decay = 0.12;
    double length = 0.32;
    double click = 0.25; // noise burst at the hit
    double drive = 1.6;  // soft saturation
};

struct NoiseShape {
    double length = 0.2;
    double decay = 0.06;
    double high_pass_hz = 6000.0;
    double metal = 0.5; // share of the square-wave cluster against plain noise
    uint32_t seed = 1;
};

Signal kick_signal(double rate, const KickShape& shape, uint32_t seed);
Signal snare_signal(double rate, double tone_hz, double length, uint32_t seed);
Signal cymbal_signal(double rate, const NoiseShape& shape);
Signal clap_signal(double rate, uint32_t seed);
// A rising band of noise, growing louder, for build-ups.
Signal sweep_signal(double rate, double length, uint32_t seed);

// Adds b into a (a grows to the longer length), b scaled by gain.
void mix_into(Signal& a, const Signal& b, double gain);
