// A small data set for intro runs: the start palette file, a picture and its two palettes.
#pragma once

#include <string>

#include "tests/support/subprocess.h"

inline void write_intro_data(const std::string& dir) {
    std::string vek(32, '\0');
    vek.replace(0, 6, "mhwanh");
    vek[12] = 1; // 256 entries, big-endian
    for (int i = 0; i < 256; ++i) vek += std::string{char(i), char(255 - i), char(i / 2)};
    write_file(dir + "/vek5.raw", vek + std::string(64000, '\x10'));
    std::string picture(64000, '\0');
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = char(i % 256);
    write_file(dir + "/image.raw", picture);
    std::string day(768, '\0'), dusk(768, '\0');
    for (int i = 0; i < 768; ++i) {
        day[size_t(i)] = char(i % 64);
        dusk[size_t(i)] = char(63 - i % 64);
    }
    write_file(dir + "/pal1.pal", day);
    write_file(dir + "/pal2.pal", dusk);
}
