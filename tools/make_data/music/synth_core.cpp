/*
 * Filters, fades and finally scales signals of doubles into the 8-bit samples that the module
 * writers store.
 */
#include "tools/make_data/music/synth_core.h"

#include <algorithm>

// Gain is 1 at centre_hz, and a higher q narrows the band.
BandPass::BandPass(double centre_hz, double q, double rate) {
    const double w = TWO_PI * centre_hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
}

double BandPass::run(double x) {
    // The x1 term is missing because its coefficient is zero in this filter.
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void fade_out_tail(Signal& signal, size_t samples) {
    samples = std::min(samples, signal.size());
    // Runs backwards from the last value, which becomes exactly 0.
    for (size_t i = 0; i < samples; ++i) signal[signal.size() - 1 - i] *= double(i) / double(samples);
}

Sample finish_sample(const std::string& name, const Signal& signal, uint32_t loop_start, uint32_t loop_length,
                     uint8_t volume, uint32_t base_rate) {
    // The tiny floor avoids dividing by zero on silence.
    double peak = 1e-9;
    for (double x : signal) peak = std::max(peak, std::fabs(x));
    Sample sample;
    sample.name = name;
    sample.volume = volume;
    sample.base_rate = base_rate;
    // One-shots start with two zeros for the MOD idle loop; looped samples get none, so their loop
    // points stay valid.
    if (loop_length == 0) sample.data.assign(2, 0);
    for (double x : signal) {
        const long value = std::lround(x / peak * 127.0);
        sample.data.push_back(int8_t(std::clamp(value, -128L, 127L)));
    }
    sample.loop_start = loop_start;
    sample.loop_length = loop_length;
    return sample;
}
