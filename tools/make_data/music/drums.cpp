/*
 * Makes the riser by passing noise through a band-pass filter whose centre climbs while the level
 * grows, and adds one signal onto another.
 */
#include "tools/make_data/music/drums.h"

#include <algorithm>

Signal sweep_signal(double rate, double length, uint32_t seed) {
    NoiseSource noise(seed);
    Signal out(size_t(length * rate));
    BandPass band(300.0, 2.0, rate);
    for (size_t t = 0; t < out.size(); ++t) {
        const double progress = double(t) / double(out.size());
        // Rises by equal ratios, from 300 towards 6000.
        const double centre = 300.0 * std::pow(20.0, progress);
        const BandPass moved(centre, 2.0, rate);
        // Only the coefficients change, so the filter runs on without a restart.
        band.b0 = moved.b0, band.b2 = moved.b2, band.a1 = moved.a1, band.a2 = moved.a2;
        out[t] = band.run(noise.next()) * (0.15 + 0.85 * progress * progress);
    }
    fade_out_tail(out, size_t(0.01 * rate));
    return out;
}

void mix_into(Signal& a, const Signal& b, double gain) {
    if (a.size() < b.size()) a.resize(b.size(), 0.0);
    for (size_t i = 0; i < b.size(); ++i) a[i] += gain * b[i];
}
