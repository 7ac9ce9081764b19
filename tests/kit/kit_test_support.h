// Test support for the kit: temporary module files, the trace's lines, and WAV samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/module_fixtures.h"
#include "tests/support/subprocess.h"

// A temporary folder removed at the end of the scope.
struct TempFolder {
    std::string path = make_temp_dir("kit-test");
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const fixtures::Bytes& bytes) const {
        const std::string file = path + "/" + name;
        write_file(file, fixtures::as_string(bytes));
        return file;
    }
};

struct TraceLine {
    long tick;
    std::string event;
    std::string detail;
};

inline std::vector<TraceLine> read_trace(const std::string& path) {
    std::vector<TraceLine> lines;
    std::istringstream text(read_file(path));
    std::string line;
    std::getline(text, line); // the header
    while (std::getline(text, line)) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        lines.push_back({std::stol(line.substr(0, a)), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
}

inline std::vector<TraceLine> trace_events(const std::vector<TraceLine>& lines, const std::string& event) {
    std::vector<TraceLine> found;
    for (const TraceLine& l : lines)
        if (l.event == event) found.push_back(l);
    return found;
}

// The value of key=value in a detail, as text ("" when absent).
inline std::string detail_value(const std::string& detail, const std::string& key) {
    std::istringstream fields(detail);
    std::string field;
    while (fields >> field)
        if (field.rfind(key + "=", 0) == 0) return field.substr(key.size() + 1);
    return "";
}

// The interleaved 16-bit samples of a canonical 44-byte-header WAV file.
struct WavFile {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

inline WavFile read_wav(const std::string& path) {
    const std::string data = read_file(path);
    WavFile wav;
    if (data.size() < 44 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return wav;
    auto u16 = [&](size_t at) { return unsigned(uint8_t(data[at])) | unsigned(uint8_t(data[at + 1])) << 8; };
    wav.channels = int(u16(22));
    wav.rate = int(u16(24) | u16(26) << 16);
    for (size_t at = 44; at + 1 < data.size(); at += 2) wav.samples.push_back(int16_t(u16(at)));
    return wav;
}

// Root mean square of samples [first, last) of one channel, as a fraction of full scale.
inline double rms(const WavFile& wav, size_t first_frame, size_t last_frame) {
    double sum = 0;
    size_t count = 0;
    for (size_t f = first_frame; f < last_frame && f < wav.frames(); ++f, ++count) {
        const double v = wav.samples[f * size_t(wav.channels)] / 32768.0;
        sum += v * v;
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}
