// Test support: where a piece of recorded sound lies in a reference recording (a headless run's
// sound file, whose frame f is machine time f / rate), by normalised cross-correlation; and a program's
// trace read from a pipe with each line stamped as it arrives, which ties machine time to the host's
// monotonic clock.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pulse_server.h"
#include "tests/support/subprocess.h"

// The sum of the two channels of a 16-bit stereo WAV file of ours (a 44-byte header).
inline std::vector<float> read_wav_sum(const std::string& path) {
    const std::string bytes = read_file(path);
    std::vector<float> sum;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 44; i + 4 <= bytes.size(); i += 4) {
        const auto left = int16_t(uint16_t(data[i] | data[i + 1] << 8));
        const auto right = int16_t(uint16_t(data[i + 2] | data[i + 3] << 8));
        sum.push_back(float(left) + float(right));
    }
    return sum;
}

struct SoundMatch {
    int64_t frame = -1;       // where the piece starts in the reference (-1: nowhere)
    double correlation = 0.0; // normalised: 1 is the very same sound
};

namespace sound_offset_detail {
// Means of `step` frames: a coarse copy for the first, wide search.
inline std::vector<double> decimate(const float* frames, size_t count, size_t step) {
    std::vector<double> out(count / step);
    for (size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (size_t j = 0; j < step; ++j) sum += frames[i * step + j];
        out[i] = sum / double(step);
    }
    return out;
}
template <typename A, typename B> double correlation_at(const A& reference, const B& piece, size_t at) {
    double cross = 0, energy_a = 0, energy_b = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        cross += double(reference[at + i]) * double(piece[i]);
        energy_a += double(reference[at + i]) * double(reference[at + i]);
        energy_b += double(piece[i]) * double(piece[i]);
    }
    return energy_a > 0 && energy_b > 0 ? cross / std::sqrt(energy_a * energy_b) : 0.0;
}
// The best start in [first, last] of the reference for the piece, every `stride` frames, searched
// outward from `centre`: a song repeats itself, and of places that match about as well (the same
// to a thousandth) the nearest wins.
template <typename A, typename B>
SoundMatch best_match(const A& reference, const B& piece, int64_t first, int64_t last, int64_t centre) {
    SoundMatch best;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, int64_t(reference.size()) - int64_t(piece.size()));
    centre = std::clamp(centre, first, std::max(first, last));
    for (int64_t distance = 0; centre - distance >= first || centre + distance <= last; ++distance) {
        for (const int64_t at : {centre - distance, centre + distance}) {
            if (at < first || at > last) continue;
            const double c = correlation_at(reference, piece, size_t(at));
            if (c > best.correlation + 1e-3) best = SoundMatch{at, c};
        }
    }
    return best;
}
} // namespace sound_offset_detail

// Finds piece in reference between frames `first` and `last`, nearest `expected` among equals: a
// search at a sixteenth of the rate, then at a quarter within 40 ms of its best place, then to the
// frame.
inline SoundMatch find_sound(const std::vector<float>& reference, const std::vector<float>& piece,
                             int64_t first, int64_t last, int64_t expected) {
    using namespace sound_offset_detail;
    SoundMatch match{expected, 0.0};
    int64_t reach = 0;
    for (const int64_t step : {16, 4, 1}) {
        const std::vector<double> coarse_reference =
            decimate(reference.data(), reference.size(), size_t(step));
        const std::vector<double> coarse_piece = decimate(piece.data(), piece.size(), size_t(step));
        const int64_t from = reach ? match.frame - reach : first, to = reach ? match.frame + reach : last;
        const SoundMatch found =
            best_match(coarse_reference, coarse_piece, from / step, to / step, match.frame / step);
        if (found.frame < 0) return found;
        match = SoundMatch{found.frame * step, found.correlation};
        reach = step == 16 ? 2000 : 8;
    }
    return match;
}

// A program's trace, written to a pipe, each line stamped with the monotonic time it arrived at. A
// line of refresh `tick` is written at machine time tick * REFRESH to (tick + 1) * REFRESH, so the
// earliest arrival for its tick bounds the monotonic time of machine time 0. A pause of the machine
// moves that time on: the lines after it tell the new one.
class StampedTrace {
  public:
    static constexpr double REFRESH_SECONDS = 800.0 * 449.0 / 25175000.0;
    // Reads the pipe's read end until it closes.
    explicit StampedTrace(int fd) : reader([this, fd] { read_lines(fd); }) {}
    ~StampedTrace() {
        if (reader.joinable()) reader.join();
    }
    // The monotonic time of machine time 0, to within half a refresh (the middle of the bound), as
    // the lines that arrived from monotonic time `since` on tell it (NAN: none came).
    double time_of_machine_start(double since = 0) {
        std::lock_guard<std::mutex> guard(lock);
        double earliest = 1e300;
        for (const auto& [arrival, start] : starts)
            if (arrival >= since) earliest = std::min(earliest, start);
        return earliest < 1e300 ? earliest - REFRESH_SECONDS / 2 : NAN;
    }
    // The value of `key` in the first line of `event` (empty when there is none yet).
    std::string first_value(const std::string& event, const std::string& key) {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : lines) {
            const size_t tab = line.find('\t');
            if (line.compare(tab + 1, event.size() + 1, event + "\t") != 0) continue;
            const size_t at = line.find(key + "=", tab + event.size() + 2);
            if (at != std::string::npos)
                return line.substr(at + key.size() + 1, line.find(' ', at) - at - key.size() - 1);
        }
        return {};
    }
    // Waits for a line that arrives from monotonic time `since` on (a phase that only waits writes
    // none for seconds); false when the trace ends first or time runs out.
    bool wait_for_line_since(double since, double patience_seconds) {
        const double give_up = monotonic_seconds() + patience_seconds;
        while (monotonic_seconds() < give_up) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (!starts.empty() && starts.back().first >= since) return true;
                if (ended) return false;
            }
            usleep(5 * 1000);
        }
        return false;
    }
    // Waits for a line of refresh `tick` or later; false when the trace ends first or time runs out.
    bool wait_for_tick(int64_t tick, double patience_seconds) {
        const double give_up = monotonic_seconds() + patience_seconds;
        while (monotonic_seconds() < give_up) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (latest_tick >= tick) return true;
                if (ended) return false;
            }
            usleep(5 * 1000);
        }
        return false;
    }

  private:
    void take_line(const std::string& line, double arrival) {
        char* end = nullptr;
        const long long tick = std::strtoll(line.c_str(), &end, 10);
        if (end == line.c_str() || *end != '\t') return; // the header
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(line);
        latest_tick = std::max<int64_t>(latest_tick, tick);
        starts.emplace_back(arrival, arrival - double(tick) * REFRESH_SECONDS);
    }
    void read_lines(int fd) {
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            const double arrival = monotonic_seconds();
            pending.append(buffer, size_t(n));
            for (size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
                take_line(pending.substr(0, newline), arrival);
                pending.erase(0, newline + 1);
            }
        }
        close(fd);
        std::lock_guard<std::mutex> guard(lock);
        ended = true;
    }
    std::mutex lock;
    std::vector<std::pair<double, double>> starts; // each line's arrival, and the bound it gives
    std::vector<std::string> lines;
    int64_t latest_tick = -1;
    bool ended = false;
    std::thread reader;
};
