/*
 * Turns raw 16-bit recordings into signals ready to become tracker samples. Every request reads
 * its file afresh and sends it through one windowed-sinc resampler, whose factor changes length
 * and pitch together. Drum hits are then trimmed against their own peak and faded, while the loop
 * search takes a signal already at its final rate and rewrites the end of it to meet the loop's
 * start. Nothing is kept between calls.
 */
#include "tools/make_data/music/recordings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#ifndef RECORDINGS_DIR
#error "RECORDINGS_DIR names the folder of the recorded notes"
#endif

namespace {

constexpr double PI = TWO_PI / 2.0;

// Falls from 1 at x = 0 to 0 at both ends (0.42 - 0.5 + 0.08), so the sinc in resample is not cut
// off with a step.
double blackman(double x) { // x in [-1, 1]
    return 0.42 + 0.5 * std::cos(PI * x) + 0.08 * std::cos(2.0 * PI * x);
}

double sinc(double x) {
    return x == 0.0 ? 1.0 : std::sin(PI * x) / (PI * x);
}

bool rising_zero(const Signal& s, size_t i) {
    return i > 0 && i < s.size() && s[i - 1] < 0.0 && s[i] >= 0.0;
}

// How alike the signal is around a and around b (normalised correlation over a short window).
double likeness(const Signal& s, size_t a, size_t b, size_t window) {
    // The tiny starting energies keep the division defined on silence, which then scores 0.
    double ab = 0.0, aa = 1e-12, bb = 1e-12;
    for (size_t k = 0; k < window; ++k) {
        const double x = s[a - window / 2 + k], y = s[b - window / 2 + k];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return ab / std::sqrt(aa * bb);
}

bool power_of_two(size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

Signal read_recording(const Recording& recording, double seconds) {
    const std::string path = std::string(RECORDINGS_DIR) + "/" + recording.file + ".s16";
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 2) throw std::runtime_error("cannot read the recording " + path);
    const size_t frames = std::min(bytes.size() / 2, size_t(seconds * recording.rate));
    Signal signal(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Little-endian pairs: bytes 00 C0 give 0xC000, which is -16384 as a signed value and -0.5
        // in the signal. An odd last byte is dropped.
        const auto low = uint16_t(uint8_t(bytes[2 * i])), high = uint16_t(uint8_t(bytes[2 * i + 1]));
        signal[i] = double(int16_t(uint16_t(low | high << 8))) / 32768.0;
    }
    return signal;
}

Signal resample(const Signal& in, double factor) {
    const double band = 0.45 * std::min(1.0, factor); // cycles per input sample
    // The kernel widens as the rate drops: factor 0.5 halves the band to 0.225 and needs 24 input
    // samples on each side instead of 12. Inputs beyond either end count as silence.
    const int half = int(std::ceil(12.0 / std::min(1.0, factor)));
    Signal out(size_t(double(in.size()) * factor));
    for (size_t j = 0; j < out.size(); ++j) {
        const double x = double(j) / factor;
        const long centre = long(std::floor(x));
        double sum = 0.0;
        for (long i = centre - half + 1; i <= centre + half; ++i) {
            if (i < 0 || i >= long(in.size())) continue;
            const double d = x - double(i);
            sum += in[size_t(i)] * 2.0 * band * sinc(2.0 * band * d) * blackman(d / double(half));
        }
        out[j] = sum;
    }
    return out;
}

Signal tuned_recording(const Recording& recording, double seconds, double rate, double pitch) {
    // Asking for a pitch 12 semitones above the recorded one halves the factor: half as many
    // samples, played at the same rate, sound an octave higher.
    const double factor = rate / recording.rate * std::pow(2.0, (recording.pitch - pitch) / 12.0);
    return resample(read_recording(recording, seconds), factor);
}

Signal recording_at_rate(const Recording& recording, double seconds, double rate) {
    return resample(read_recording(recording, seconds), rate / recording.rate);
}

LoopedSignal loop_in_waveform(Signal signal, double end_fraction, size_t min_length, size_t max_length) {
    const size_t window = 64;
    size_t end = size_t(double(signal.size()) * end_fraction) & ~size_t(1);
    while (end > max_length + window && !(rising_zero(signal, end) || rising_zero(signal, end - 1))) end -= 2;
    if (end <= max_length + window) throw std::runtime_error("no loop in a recording this short");
    size_t start = 0;
    double best = -2.0;
    // The end found above exceeds max_length + 64, so s is at least 64 here and a start of 0 can
    // only mean that no candidate passed. Lengths that are powers of two are skipped.
    for (size_t s = (end - max_length) & ~size_t(1); s + min_length <= end; s += 2) {
        if (!(rising_zero(signal, s) || rising_zero(signal, s - 1)) || power_of_two(end - s)) continue;
        const double score = likeness(signal, s, end, window);
        if (score > best) best = score, start = s;
    }
    if (start == 0) throw std::runtime_error("no zero crossing to start a loop at");
    // Limiting the fade to start and to half the loop keeps its source before the loop and the
    // rewritten samples inside it, so no source sample is altered before it is read.
    const size_t fade = std::min({start, (end - start) / 2, size_t(1024)});
    for (size_t k = 0; k < fade; ++k) {
        const double t = double(k + 1) / double(fade + 1);
        double& x = signal[end - fade + k];
        x = x * (1.0 - t) + signal[start - fade + k] * t;
    }
    signal.resize(end);
    return {signal, uint32_t(start), uint32_t(end - start)};
}

Signal drum_hit(const Recording& recording, double seconds, double rate, double fade) {
    Signal hit = recording_at_rate(recording, seconds, rate);
    // Cut where the hit has died away (40 dB under its peak), as the sample editor's eye would.
    double peak = 0.0;
    for (double x : hit) peak = std::max(peak, std::fabs(x));
    // A silent hit keeps its full length, since 0 is not below a threshold of 0.
    size_t end = hit.size();
    while (end > 1 && std::fabs(hit[end - 1]) < peak * 0.01) --end;
    hit.resize(end);
    fade_out_tail(hit, std::min(size_t(fade * rate), end / 2));
    return hit;
}

Signal driven(Signal hit, double gain) {
    // The floor avoids dividing by zero on silence. Dividing by tanh(gain) brings the loudest
    // sample to 1; with gain 2, a sample at half the peak comes out near 0.79. The gain must not
    // be 0.
    double peak = 1e-9;
    for (double x : hit) peak = std::max(peak, std::fabs(x));
    const double scale = 1.0 / std::tanh(gain);
    for (double& x : hit) x = std::tanh(gain * x / peak) * scale;
    return hit;
}
