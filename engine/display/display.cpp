// The display surface: the back buffer, mode 13h, the frame copy and the retrace wait.
#include "engine/display/display.h"

#include <cstring>
#include <new>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/vga.h"

namespace {

// The two references of the display module and the event loop's flag. allocate_back_buffer sets the
// drawing target, set_mode13 the presented buffer, run_event_loop and stop_event_loop the flag.
struct DisplayState {
    BackBuffer* drawing_target = nullptr;
    const BackBuffer* presented = nullptr;
    int16_t event_loop_running = 0;
};
DisplayState display;

} // namespace

BackBuffer* allocate_back_buffer() {
    // Taken as words, so that the word fill of the clear writes the buffer through its own type.
    uint16_t* words = new (std::nothrow) uint16_t[BACK_BUFFER_BYTES / 2];
    if (!words) {
        platform_fatal(MessageStream::standard_output, "Not enough memory for the back buffer.\n");
    }
    display.drawing_target = reinterpret_cast<BackBuffer*>(words);
    return display.drawing_target;
}

BackBuffer* drawing_target() {
    return display.drawing_target;
}

void fill_words(uint16_t* destination, int16_t count, uint16_t value) {
    for (int16_t i = 0; i < count; ++i) destination[i] = value;
}

void clear_back_buffer() {
    fill_words(reinterpret_cast<uint16_t*>(display.drawing_target), BACK_BUFFER_BYTES / 2, 0);
}

void put_pixel(const ScreenPoint& point, uint8_t colour) {
    if (point.x >= 0 && point.x < SCREEN_WIDTH && point.y >= 0 && point.y < SCREEN_HEIGHT)
        display.drawing_target[point.y * SCREEN_WIDTH + point.x] = colour;
}

void set_word_palette(const WordPalette& palette) {
    // Only the low byte of each word reaches the BIOS call (and the DAC keeps its low 6 bits).
    for (int i = 0; i < 256; ++i) {
        const WordPaletteEntry& e = palette.entry[i];
        vga_set_colour(uint8_t(i), uint8_t(e.red), uint8_t(e.green), uint8_t(e.blue));
    }
    vga_note_palette("bios");
}

int16_t set_mode13(int16_t, int16_t, const char*, const WordPalette& palette, BackBuffer* presented) {
    display.presented = presented;
    vga_set_mode(VIDEO_MODE_13H);
    set_word_palette(palette);
    return 1;
}

void present_frame() {
    // The emulated machine takes its time for the frame before the copy: a frame drawn right after a
    // wait is copied at once, and the next one no sooner than a frame period later, so that neither is
    // copied over before the display has shown it.
    clock_pace_frame();
    std::memcpy(vga_memory(), display.presented, BACK_BUFFER_BYTES);
    vga_note_frame();
}

void wait_retrace() {
    vga_wait_retrace();
}

void display_exit_hook() {}

void run_event_loop(void (*idle)(), void (*on_key)(uint16_t key)) {
    display.event_loop_running = 1;
    while (display.event_loop_running == 1) {
        if (key_pending()) {
            uint8_t code = key_read();
            if (code == 0) code = key_read(); // an extended key: its second code alone
            on_key(code);
        }
        idle();
    }
}

void stop_event_loop() {
    display.event_loop_running = 0;
}
