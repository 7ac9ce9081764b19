// Test support: fresh temporary folders and whole files read and written, on every system.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// A fresh empty folder in the system's temporary folder (/tmp), removed by the caller when it likes.
inline std::string make_temp_dir(const char* prefix) {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir =
            base / (std::string(prefix) + "-" + std::to_string(numbers() % 1000000000u));
        std::error_code error;
        if (std::filesystem::create_directory(dir, error)) return dir.generic_string();
    }
    std::abort();
}

inline std::string read_file(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

inline void write_file(const std::string& path, const std::string& bytes) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}
