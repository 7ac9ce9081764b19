// A back buffer filled with a known background, and helpers to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "engine/display/display.h"

class RasterTest : public ::testing::Test {
  protected:
    static constexpr uint8_t BACKGROUND = 0xEE;

    void SetUp() override {
        static BackBuffer* buffer = allocate_back_buffer();
        screen = buffer;
        std::memset(screen, BACKGROUND, BACK_BUFFER_BYTES);
    }

    uint8_t pixel(int x, int y) const { return screen[SCREEN_WIDTH * y + x]; }

    // Every pixel that differs from the background.
    std::set<std::pair<int, int>> painted() const {
        std::set<std::pair<int, int>> result;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (pixel(x, y) != BACKGROUND) result.insert({x, y});
        return result;
    }

    BackBuffer* screen = nullptr;
};
