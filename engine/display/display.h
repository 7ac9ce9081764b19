// The display surface: the back buffer every renderer draws into, mode 13h with its start palette,
// the copy of a finished frame to video memory and the retrace wait.
#pragma once

#include <cstdint>

#include "engine/display/word_palette.h"

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int BACK_BUFFER_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

// 320 x 200 palette indices, row-major: the pixel at column x, row y is byte y * 320 + x.
using BackBuffer = uint8_t;

struct ScreenPoint {
    int16_t x;
    int16_t y;
};

// Takes 64000 bytes from the heap (never freed), makes them the drawing target and returns them.
BackBuffer* allocate_back_buffer();
// The drawing target that clear_back_buffer, put_pixel, the text renderers and the fills write.
BackBuffer* drawing_target();
void clear_back_buffer();
// Stores value into count consecutive words, ascending; a count of 0 or less stores nothing.
void fill_words(uint16_t* destination, int16_t count, uint16_t value);
void put_pixel(const ScreenPoint& point, uint8_t colour);

// Mode 13h with all 256 colours from the palette; records the buffer that present_frame copies.
// The first three arguments are ignored. Returns 1.
int16_t set_mode13(int16_t unused_x, int16_t unused_y, const char* title, const WordPalette& palette,
                   BackBuffer* presented);
void set_word_palette(const WordPalette& palette);
// Copies the presented buffer to video memory as 32000 words.
void present_frame();
// Returns at the start of the next vertical retrace, never in the middle of one.
void wait_retrace();
// The hook called first in every shut-down, before the return to text mode. Does nothing.
void display_exit_hook();

// A keyboard event loop that no program calls: idle routine after every key test, key routine with
// the code read (the second code of an extended key).
void run_event_loop(void (*idle)(), void (*on_key)(uint16_t key));
void stop_event_loop();
