#include "tools/make_data/music/instruments.h"

#include <algorithm>

namespace {

// Loops the last `period` samples, the length rounded down to whole words for ProTracker.
void loop_last_period(LoopedSignal& out, size_t period) {
    if (out.signal.size() % 2 != 0) out.signal.pop_back();
    out.loop_length = uint32_t(period);
    out.loop_start = uint32_t(out.signal.size() - period);
}

std::vector<double> pluck_burst(const PluckShape& shape) {
    NoiseSource noise(shape.seed);
    OnePole thumb(shape.rate / double(shape.period) * 6.0, shape.rate);
    const size_t n = size_t(shape.period);
    std::vector<double> burst(n);
    for (double& x : burst) {
        const double white = noise.next();
        x = shape.brightness * white + (1.0 - shape.brightness) * thumb.low(white) * 3.0;
    }
    // Plucking at 1/pick of the string cancels every pick-th harmonic: a comb over the burst.
    std::vector<double> combed(n);
    const size_t offset = n / size_t(std::max(2, shape.pick));
    for (size_t i = 0; i < n; ++i) combed[i] = burst[i] - burst[(i + n - offset) % n];
    double mean = 0.0;
    for (double x : combed) mean += x / double(n);
    for (double& x : combed) x -= mean; // no offset to ring on in the loop
    return combed;
}

} // namespace

LoopedSignal plucked_string(const PluckShape& shape) {
    const size_t n = size_t(shape.period);
    const std::vector<double> burst = pluck_burst(shape);
    LoopedSignal out;
    out.signal.assign(std::max(size_t(shape.length * shape.rate), 4 * n), 0.0);
    Signal& y = out.signal;
    const double feedback = std::exp(-double(n) / (shape.rate * shape.ring));
    const double side = shape.smoothing / 2.0;
    for (size_t t = 0; t < y.size(); ++t) {
        if (t < n) {
            y[t] = burst[t];
            continue;
        }
        // Symmetric smoothing around the sample one period back keeps the period exactly n.
        const double before = y[t - n - (t > n ? 1 : 0)];
        const double after = y[t - n + 1];
        y[t] = feedback * ((1.0 - shape.smoothing) * y[t - n] + side * (before + after));
    }
    loop_last_period(out, n * (y.size() >= 2 * n ? 2 : 1));
    return out;
}

LoopedSignal fm_piano(const PianoShape& shape) {
    LoopedSignal out;
    const int64_t cycle = shape.cycle;
    size_t total = size_t(shape.length * shape.rate);
    total -= total % size_t(cycle); // whole cycles, so the last one loops cleanly
    out.signal.assign(total, 0.0);
    const double tail = decay(double(total) / shape.rate, shape.index_decay);
    for (size_t t = 0; t < total; ++t) {
        const double s = double(t) / shape.rate;
        // The index falls to exactly index_end at the end, so the looped last cycle is the steady tone.
        const double fall = (decay(s, shape.index_decay) - tail) / (1.0 - tail);
        const double index = shape.index_end + (shape.index_start - shape.index_end) * fall;
        const double tine = shape.tine * cycle_sine(14, int64_t(t), cycle) * decay(s, 0.015);
        const double phase = TWO_PI * double(int64_t(t) % cycle) / double(cycle);
        const double rise = std::min(1.0, double(t) / 12.0);
        out.signal[t] = std::sin(phase + index * cycle_sine(1, int64_t(t), cycle) + tine) *
                        decay(s, shape.amp_decay) * rise;
    }
    loop_last_period(out, size_t(cycle));
    return out;
}

Signal struck_bell(const StruckBellShape& shape, const std::vector<BellPartial>& partials) {
    Signal out(size_t(shape.length * shape.rate));
    NoiseSource noise(shape.seed);
    const double hz = shape.rate / shape.cycle;
    // The strike rings where the bar's upper modes lie, well below the rate's limit.
    BandPass strike(std::min(hz * 6.0, shape.rate * 0.3), 1.5, shape.rate);
    for (size_t t = 0; t < out.size(); ++t) {
        const double s = double(t) / shape.rate;
        double x = 0.0;
        for (const BellPartial& p : partials) {
            if (p.ratio * hz >= shape.rate * 0.45) continue; // would fold back into the audible band
            // The phase is reduced to one turn before the sine, so the argument stays small.
            double phase = p.ratio * double(t) / shape.cycle;
            phase -= std::floor(phase);
            x += p.gain * std::sin(TWO_PI * phase) * decay(s, p.decay);
        }
        x += shape.strike * strike.run(noise.next()) * decay(s, shape.strike_decay);
        out[t] = x * std::min(1.0, double(t) / 8.0);
    }
    fade_out_tail(out, out.size() / 8);
    return out;
}

double ah_vowel(double hz) {
    struct Formant {
        double centre, width, gain;
    };
    static constexpr Formant FORMANTS[] = {{800.0, 160.0, 1.0}, {1150.0, 220.0, 0.6}, {2900.0, 400.0, 0.25}};
    double gain = 0.06;
    for (const Formant& f : FORMANTS) {
        const double d = (hz - f.centre) / f.width;
        gain += f.gain * std::exp(-d * d);
    }
    return gain;
}
