// A small data set for s3mdemo runs: intro's start palette, picture and palettes, the show palette,
// six pictures that differ in every row and from each other, and the kit's small S3M module.
#pragma once

#include <string>

#include "tests/intro/intro_fixture.h"
#include "tests/kit/module_fixtures.h"
#include "tests/support/subprocess.h"

// The files of the picture show, in their order.
inline const char* const SHOW_PICTURES[] = {"grrets0.raw", "grrets1.raw", "grrets2.raw",
                                            "grrets3.raw", "grrets4.raw", "reveda1.raw"};

// Picture p: row y, column x holds 40 p + y + x / 100 (modulo 256).
inline uint8_t show_pixel(int p, int x, int y) {
    return uint8_t(40 * p + y + x / 100);
}

// Entry 1 of the show palette holds 255, 3 and 128; the others a ramp.
inline std::string show_palette_bytes() {
    std::string bytes(768, '\0');
    for (int i = 0; i < 768; ++i) bytes[size_t(i)] = char(i % 256);
    bytes[3] = char(255);
    bytes[4] = char(3);
    bytes[5] = char(128);
    return bytes;
}

inline void write_s3mdemo_data(const std::string& dir) {
    write_intro_data(dir);
    write_file(dir + "/grrets1.pal", show_palette_bytes());
    for (int p = 0; p < 6; ++p) {
        std::string picture(64000, '\0');
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) picture[size_t(y * 320 + x)] = char(show_pixel(p, x, y));
        write_file(dir + "/" + SHOW_PICTURES[p], picture);
    }
    write_file(dir + "/gripnel.s3m", fixtures::as_string(fixtures::make_s3m()));
}
