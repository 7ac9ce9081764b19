#include "tools/make_data/music/drums.h"

#include <algorithm>

Signal kick_signal(double rate, const KickShape& shape, uint32_t seed) {
    NoiseSource noise(seed);
    OnePole click_low(1200.0, rate);
    OnePole click_high(std::min(7000.0, rate * 0.4), rate);
    Signal out(size_t(shape.length * rate));
    double phase = 0.0;
    const double norm = std::tanh(shape.drive);
    for (size_t t = 0; t < out.size(); ++t) {
        const double s = double(t) / rate;
        const double hz = shape.end_hz + (shape.start_hz - shape.end_hz) * decay(s, shape.pitch_decay);
        phase += hz / rate;
        phase -= std::floor(phase);
        const double body = std::sin(TWO_PI * phase) * decay(s, shape.amp_decay);
        // The beater: a band of noise from about 1.2 to 7 kHz and a short tick, added after the
        // saturation, which would otherwise flatten them into the body.
        const double band = click_high.low(click_low.high(noise.next()));
        const double beater = shape.click * (6.0 * band * decay(s, 0.004) +
                                             1.0 * std::sin(TWO_PI * 3000.0 * s) * decay(s, 0.0012));
        out[t] = std::clamp(std::tanh(shape.drive * body) / norm + beater, -1.0, 1.0);
    }
    fade_out_tail(out, size_t(0.02 * rate));
    return out;
}

// A snare: a short falling tone for the shell and band-limited noise for the wires.
Signal snare_signal(double rate, double tone_hz, double length, uint32_t seed) {
    NoiseSource noise(seed);
    OnePole wire_high(1200.0, rate);
    OnePole wire_low(std::min(9000.0, rate * 0.4), rate);
    Signal out(size_t(length * rate));
    double phase_a = 0.0, phase_b = 0.0;
    for (size_t t = 0; t < out.size(); ++t) {
        const double s = double(t) / rate;
        const double drop = 1.0 + 0.5 * decay(s, 0.01);
        phase_a += tone_hz * drop / rate;
        phase_b += tone_hz * 1.78 * drop / rate;
        const double shell =
            (std::sin(TWO_PI * phase_a) + 0.5 * std::sin(TWO_PI * phase_b)) * decay(s, 0.035);
        const double wires = wire_low.low(wire_high.high(noise.next())) * decay(s, 0.075);
        out[t] = 0.55 * shell + 1.1 * wires;
    }
    fade_out_tail(out, size_t(0.03 * rate));
    return out;
}

// Hats and cymbals: a cluster of six detuned square waves (the metallic ring) blended with noise,
// through a band-pass and a high-pass.
Signal cymbal_signal(double rate, const NoiseShape& shape) {
    static constexpr double CLUSTER_HZ[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    NoiseSource noise(shape.seed);
    OnePole high_a(shape.high_pass_hz, rate), high_b(shape.high_pass_hz, rate);
    // The band where the cluster's edges ring, as in the analogue machines; kept below the rate's limit.
    BandPass ring(std::min(9500.0, rate * 0.42), 0.9, rate);
    Signal out(size_t(shape.length * rate));
    double phase[6] = {};
    for (size_t t = 0; t < out.size(); ++t) {
        double metal = 0.0;
        for (int i = 0; i < 6; ++i) {
            phase[i] += CLUSTER_HZ[i] * 8.0 / rate;
            phase[i] -= std::floor(phase[i]);
            metal += phase[i] < 0.5 ? 1.0 : -1.0;
        }
        const double x = shape.metal * metal / 6.0 + (1.0 - shape.metal) * noise.next();
        const double banded = 0.7 * ring.run(x) + 0.3 * x;
        out[t] = high_b.high(high_a.high(banded)) * decay(double(t) / rate, shape.decay);
    }
    fade_out_tail(out, size_t(std::min(0.02, shape.length / 4) * rate));
    return out;
}

// A hand clap: three quick bursts of band-passed noise and a short room tail.
Signal clap_signal(double rate, uint32_t seed) {
    NoiseSource noise(seed);
    BandPass band(1200.0, 1.2, rate);
    Signal out(size_t(0.3 * rate));
    for (size_t t = 0; t < out.size(); ++t) {
        const double s = double(t) / rate;
        double envelope = 0.0;
        for (int burst = 0; burst < 3; ++burst) {
            const double since = s - 0.009 * burst;
            if (since >= 0.0) envelope = std::max(envelope, decay(since, 0.004));
        }
        if (s >= 0.027) envelope = std::max(envelope, 0.85 * decay(s - 0.027, 0.08));
        out[t] = band.run(noise.next()) * envelope;
    }
    fade_out_tail(out, size_t(0.03 * rate));
    return out;
}

Signal sweep_signal(double rate, double length, uint32_t seed) {
    NoiseSource noise(seed);
    Signal out(size_t(length * rate));
    BandPass band(300.0, 2.0, rate);
    for (size_t t = 0; t < out.size(); ++t) {
        const double progress = double(t) / double(out.size());
        const double centre = 300.0 * std::pow(20.0, progress);
        const BandPass moved(centre, 2.0, rate);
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
