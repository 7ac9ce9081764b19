/*
 * Computes sustained notes as sums of harmonics, each an attack followed by a loop of whole
 * cycles. Both tone functions size the attack first, then fill attack and loop in one pass over t:
 * the waveform's phase runs on across the boundary, while the level and brightness curves are held
 * from the loop start on. The helpers supply the harmonic roll-off, the settling curve and the
 * rounding of the attack length.
 */
#include "tools/make_data/music/tones.h"

#include <algorithm>

namespace {

// Gentle fourth-order roll-off above the corner: keeps the tone free of a hard edge.
double low_pass_gain(double harmonic, double corner) {
    const double x = harmonic / corner;
    return 1.0 / std::sqrt(1.0 + x * x * x * x);
}

// Moves from start to end along an exponential curve that arrives exactly at end after total seconds.
double settle(double start, double end, double seconds, double time_constant, double total) {
    // Without an attack floor_value would be 1 and the division below 0 / 0.
    if (total <= 0.0) return end;
    const double floor_value = decay(total, time_constant);
    return end + (start - end) * (decay(seconds, time_constant) - floor_value) / (1.0 - floor_value);
}

// Rounds the attack up to a multiple of the given length. An odd n implies an odd multiple, so
// adding it once makes n even: 501.8 samples with a multiple of 35 give 525, then 560.
uint32_t even_length(double seconds, double rate, int64_t multiple) {
    int64_t n = int64_t(std::ceil(seconds * rate / double(multiple))) * multiple;
    if (n % 2 != 0) n += multiple; // ProTracker loop points are in words
    return uint32_t(n);
}

} // namespace

LoopedSignal additive_tone(const ToneShape& shape, const std::vector<Oscillator>& oscillators) {
    LoopedSignal out;
    const int64_t n = shape.loop_length;
    out.loop_start = even_length(shape.attack_seconds, shape.rate, 2);
    out.loop_length = uint32_t(n);
    out.signal.assign(size_t(out.loop_start + n), 0.0);
    for (size_t t = 0; t < out.signal.size(); ++t) {
        // From the loop start on, time stands still, so the loop repeats exactly.
        const double s = double(std::min<size_t>(t, out.loop_start)) / shape.rate;
        const double steady = double(out.loop_start) / shape.rate;
        const double corner = settle(shape.bright_start, shape.bright_end, s, shape.bright_decay, steady);
        const double level = settle(shape.level_start, 1.0, s, shape.level_decay, steady);
        double x = 0.0;
        // The loop condition keeps partials below half the playing rate, so none alias: one cycle
        // in 32 samples stops at harmonic 15.
        for (const Oscillator& osc : oscillators)
            for (int h = 1; h <= shape.max_harmonic && 2 * h * osc.cycles < n; ++h) {
                if (shape.odd_only && h % 2 == 0) continue;
                double gain = low_pass_gain(h, corner) / h;
                if (h == 1) gain += shape.fundamental_boost;
                if (shape.formant) gain *= shape.formant(double(h * osc.cycles) * shape.rate / double(n));
                x += osc.gain * gain * cycle_sine(osc.cycles * h, int64_t(t), n);
            }
        // The added 1.0 keeps the divisor above zero when fade_in is 0.
        const double rise = std::min(1.0, double(t) / (shape.fade_in * shape.rate + 1.0));
        out.signal[t] = x * level * rise;
    }
    return out;
}

LoopedSignal pulse_tone(const PulseShape& shape) {
    LoopedSignal out;
    const int64_t n = int64_t(shape.cycle) * shape.loop_cycles;
    out.loop_start = even_length(shape.attack_seconds, shape.rate, shape.cycle);
    out.loop_length = uint32_t(n);
    out.signal.assign(size_t(out.loop_start + n), 0.0);
    for (size_t t = 0; t < out.signal.size(); ++t) {
        const int64_t in_loop = int64_t(t) % n;
        const double width = shape.width_centre + shape.width_depth * cycle_sine(1, in_loop, n);
        const double phase = double(int64_t(t) % shape.cycle) / shape.cycle;
        // Fourier series of a pulse that is high from phase 0 to width, without its constant term:
        // the sweep moves the falling edge and adds no offset.
        double x = 0.0;
        for (int h = 1; h <= shape.max_harmonic && 2 * h < shape.cycle; ++h)
            x += std::sin(TWO_PI * h * width / 2.0) / h * std::cos(TWO_PI * h * (phase - width / 2.0));
        const double s = double(std::min<size_t>(t, out.loop_start)) / shape.rate;
        // Linear from 1 to 0 over the attack: with level_start 1.25 the gain is 1.125 halfway
        // through. The attack length is rounded up, so fall has reached 0 by the loop start.
        const double fall = shape.attack_seconds > 0 ? std::max(0.0, 1.0 - s / shape.attack_seconds) : 0.0;
        out.signal[t] = x * (1.0 + (shape.level_start - 1.0) * fall) * std::min(1.0, double(t) / 16.0);
    }
    return out;
}
