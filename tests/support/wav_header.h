// Test support: what a WAV file's header says it holds, checked against the file's size.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/subprocess.h"

inline uint32_t wav_le32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// The frames a 16-bit WAV file's header says it holds; -1 when the header does not match the file.
inline long wav_header_frames(const std::string& path) {
    const std::string bytes = read_file(path);
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) return -1;
    const uint32_t data_bytes = wav_le32(bytes, 40);
    if (wav_le32(bytes, 4) != data_bytes + 36 || data_bytes != bytes.size() - 44) return -1;
    return long(data_bytes / (uint32_t(uint8_t(bytes[22])) * 2u));
}
