// Test support: whether a captured frame shows a given overlay line at the top left, as draw_text
// draws it in colour 63.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/render_frame.h"
#include "engine/text/text.h"
#include "tests/support/png_reader.h"

// The pixels of the overlay rows (0..5, 8 columns a character) that draw_text inks for this text.
inline std::vector<bool> overlay_ink(const char* text) {
    static BackBuffer* buffer = allocate_back_buffer();
    std::memset(buffer, 0, BACK_BUFFER_BYTES);
    draw_text(0, 0, text, OVERLAY_COLOUR);
    std::vector<bool> ink;
    for (int i = 0; i < 6 * SCREEN_WIDTH; ++i) ink.push_back(buffer[i] == OVERLAY_COLOUR);
    return ink;
}

// True when frame shows exactly the text's ink in the overlay colour over the width of the text.
inline bool frame_shows_overlay(const std::string& png, const char* text) {
    IndexedPicture picture;
    if (!read_indexed_png(png, picture) || picture.width != SCREEN_WIDTH) return false;
    const std::vector<bool> ink = overlay_ink(text);
    const int width = int(std::strlen(text)) * 8;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < width && x < SCREEN_WIDTH; ++x)
            if ((picture.at(x, y) == OVERLAY_COLOUR) != ink[size_t(y * SCREEN_WIDTH + x)]) return false;
    return true;
}
