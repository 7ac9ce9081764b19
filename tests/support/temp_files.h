// Test support: fresh temporary folders and whole files read and written, on every system.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// The folders this process made, in order. A child of run_in_child on Windows is the test started
// again (tests/support/subprocess_windows.h): it is given the folders its parent's test had made
// before the call (TEMP_DIRS_GIVEN, separated by '|') and takes them in the same order instead of new
// ones, so that it finds the files the test wrote there.
struct TempDirs {
    std::vector<std::string> made;
    size_t given_taken = 0;
};
inline TempDirs& temp_dirs() {
    static TempDirs dirs;
    return dirs;
}
constexpr const char* TEMP_DIRS_GIVEN = "DEMO_TEST_TEMP_DIRS";

// The next of the folders given by the parent, or "" when there is none left.
inline std::string given_temp_dir() {
    const char* given = std::getenv(TEMP_DIRS_GIVEN);
    if (!given) return "";
    const std::string list = given;
    size_t start = 0;
    for (size_t i = 0; i < temp_dirs().given_taken && start != std::string::npos; ++i) {
        start = list.find('|', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= list.size()) return "";
    ++temp_dirs().given_taken;
    return list.substr(start, list.find('|', start) - start);
}

// A fresh empty folder in the system's temporary folder (/tmp), removed by the caller when it likes.
inline std::string make_temp_dir(const char* prefix) {
    if (std::string given = given_temp_dir(); !given.empty()) return given;
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir =
            base / (std::string(prefix) + "-" + std::to_string(numbers() % 1000000000u));
        std::error_code error;
        if (std::filesystem::create_directory(dir, error)) {
            temp_dirs().made.push_back(dir.generic_string());
            return dir.generic_string();
        }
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
