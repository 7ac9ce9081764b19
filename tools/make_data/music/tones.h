// Pitched sounds. Each is a loop of whole cycles, so that it sustains for as long as a note is held,
// preceded by an attack part in which level and brightness settle to the values of the loop.
// "cycle" is the length in samples of one period at the base note; it sets the pitch of the base
// note for a given playing rate (rate / cycle Hz).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_data/music/synth_core.h"

struct LoopedSignal {
    Signal signal;
    uint32_t loop_start = 0;
    uint32_t loop_length = 0;
};

// Copies of the fundamental with a whole number of cycles in the loop; a copy with one cycle more
// or less than the main one beats against it slowly (a chorus).
struct Oscillator {
    int64_t cycles;
    double gain;
};

struct ToneShape {
    int64_t loop_length = 32;    // samples
    double attack_seconds = 0.0; // before the loop
    double rate = 8363.0;        // playing rate at the base note
    int max_harmonic = 64;
    double bright_start = 16.0; // low-pass corner, in harmonics, at the start
    double bright_end = 16.0;   // ... and in the loop
    double bright_decay = 0.1;  // seconds
    double level_start = 1.0;   // level at the start, settling to 1.0 in the loop
    double level_decay = 0.1;
    double fade_in = 0.002; // seconds of rise at the very start
    bool odd_only = false;  // square-like instead of saw-like spectrum
    double fundamental_boost = 0.0;
    double (*formant)(double hz) = nullptr; // a gain by frequency over the spectrum (a vowel), or none
};

// A band-limited saw or square spectrum through a moving low-pass, summed over the oscillators.
LoopedSignal additive_tone(const ToneShape& shape, const std::vector<Oscillator>& oscillators);

// A pulse wave whose width sweeps sinusoidally once per loop (pulse-width modulation).
struct PulseShape {
    int cycle = 32;
    int loop_cycles = 128;
    double width_centre = 0.5;
    double width_depth = 0.3;
    int max_harmonic = 15;
    double rate = 8363.0;
    double attack_seconds = 0.06;
    double level_start = 1.25;
};
LoopedSignal pulse_tone(const PulseShape& shape);
