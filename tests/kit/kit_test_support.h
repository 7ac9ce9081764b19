// Test support for the kit: temporary module files and WAV samples (the trace reader is shared).
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/module_fixtures.h"
#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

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
