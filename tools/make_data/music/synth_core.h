// The synthesiser's building blocks: a seeded noise source, simple filters, and the step that turns a
// computed signal into an 8-bit sample. Signals are computed in double precision and rounded once,
// at the end, to 8 bits, so that the bytes do not depend on the last bits of the maths library.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_data/music/song.h"

using Signal = std::vector<double>;

constexpr double TWO_PI = 6.283185307179586;

// xorshift32: the same noise on every machine for a given seed.
struct NoiseSource {
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t next_bits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1), from the top 24 bits.
    double next() { return double(next_bits() >> 8) / 8388608.0 - 1.0; }
};

// One-pole low-pass filter; its complement is the matching high-pass.
struct OnePole {
    double coefficient;
    double state = 0.0;
    OnePole(double cutoff_hz, double rate) : coefficient(1.0 - std::exp(-TWO_PI * cutoff_hz / rate)) {}
    double low(double x) {
        state += coefficient * (x - state);
        return state;
    }
    double high(double x) { return x - low(x); }
};

// Band-pass biquad (constant peak gain), for the noise of snares and claps.
struct BandPass {
    double b0, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre_hz, double q, double rate);
    double run(double x);
};

// sin(2 pi k / n) for the phase step k of a partial with a whole number of cycles in n samples;
// the phase is reduced exactly in integers before the sine is taken.
inline double cycle_sine(int64_t cycles, int64_t t, int64_t n) {
    return std::sin(TWO_PI * double((cycles * t) % n) / double(n));
}

inline double decay(double seconds, double time_constant) {
    return std::exp(-seconds / time_constant);
}

// Scales the signal so its peak is full scale, rounds to signed 8 bits and fills in the sample.
// A sample that plays once gets two leading zero samples, which ProTracker players hold as the
// silent part of a one-shot sample.
Sample finish_sample(const std::string& name, const Signal& signal, uint32_t loop_start, uint32_t loop_length,
                     uint8_t volume, uint32_t base_rate);

// Linear fade to zero over the last samples, so that one-shot samples end without a click.
void fade_out_tail(Signal& signal, size_t samples);
