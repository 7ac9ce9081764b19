// The closing logo on the text screen as the scan-out draws it (640 x 400, the code page 437 font,
// light grey on black), for the capture's last picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437_font.h"
#include "tests/support/png_reader.h"

const std::string LOGO_INDENT(32, ' ');
// The closing logo as the bytes of code page 437.
const std::string LOGO_CP437 = std::string(9, '\n') + LOGO_INDENT +
                               "\xBA  \xBF \xD6\xC4\xC4\xC4 \xBA \xC4\xD9\n" + LOGO_INDENT +
                               "\xBA \xBF\xD9 \xC7\xC4\xC4  \xC7\xC4\xB4 \n" + LOGO_INDENT +
                               "\xD0\xC4\xD9  \xD0\xC4\xC4\xC4 \xBA \xC4\xBF" + std::string(7, '\n');

// Every cell blank but the logo's 3 x 14 in rows 10 to 12, columns 33 to 46 (counted from 1).
inline void expect_logo_screen(const IndexedPicture& f) {
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 400);
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            const bool in_logo = row >= 9 && row <= 11 && column >= 32 && column <= 45;
            const uint8_t code = in_logo ? uint8_t(LOGO_CP437[size_t(9 + 47 * (row - 9) + column)]) : ' ';
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) {
                    const uint8_t ink = (CP437_FONT[code][y] & (0x80 >> x)) ? 7 : 0;
                    ASSERT_EQ(f.at(column * 8 + x, row * 16 + y), ink) << row << "," << column;
                }
        }
}

// The highest frame number in a capture folder, or -1.
inline long last_capture_frame(const std::string& dir) {
    long last = -1;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame-", 0) == 0) last = std::max(last, std::stol(name.substr(6, 6)));
    }
    return last;
}

inline IndexedPicture capture_frame(const std::string& dir, long k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", k);
    IndexedPicture picture;
    EXPECT_TRUE(read_indexed_png(dir + name, picture)) << name;
    return picture;
}
