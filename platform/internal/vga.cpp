// The VGA adapter: stands in for video memory at segment 0xA000, the DAC and its ports 0x3C8/0x3C9,
// the video BIOS mode and colour calls, and input status register 1 (port 0x3DA).
#include "platform/vga.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/internal/machine_service.h"
#include "platform/trace.h"

namespace {

// The adapter's registers and memory; written by the program's thread only.
struct VgaState {
    uint8_t memory[VGA_MEMORY_BYTES];
    uint8_t dac[256 * 3];
    uint8_t dac_write_index;
    uint8_t dac_component; // 0, 1, 2: which of R, G, B the next data byte is
    uint8_t mode = VIDEO_MODE_TEXT;
    uint64_t frames_presented = 0;
};
VgaState vga;

// The colours of the BIOS's text mode (the first 16 DAC entries after a mode set), 6-bit.
constexpr uint8_t TEXT_COLOURS[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                         {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                         {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

void load_default_colours() {
    std::memset(vga.dac, 0, sizeof vga.dac);
    for (int i = 0; i < 16; ++i) std::memcpy(vga.dac + 3 * i, TEXT_COLOURS[i], 3);
    // A grey ramp above the sixteen colours, as the BIOS's default palette has one.
    for (int i = 0; i < 16; ++i) {
        const uint8_t grey = uint8_t(i * 63 / 15);
        vga.dac[3 * (16 + i)] = vga.dac[3 * (16 + i) + 1] = vga.dac[3 * (16 + i) + 2] = grey;
    }
}

} // namespace

uint8_t* vga_memory() {
    return vga.memory;
}
const uint8_t* vga_dac() {
    return vga.dac;
}
uint8_t vga_current_mode() {
    return vga.mode;
}

void vga_set_mode(uint8_t mode) {
    vga.mode = mode;
    vga.dac_write_index = 0;
    vga.dac_component = 0;
    load_default_colours();
    if (mode == VIDEO_MODE_13H) std::memset(vga.memory, 0, sizeof vga.memory);
    if (mode == VIDEO_MODE_TEXT) console_clear_text_screen();
    trace_event("mode", "mode=%s", mode == VIDEO_MODE_13H ? "13h" : "3");
}

void vga_set_colour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    vga.dac[3 * index] = red & 63;
    vga.dac[3 * index + 1] = green & 63;
    vga.dac[3 * index + 2] = blue & 63;
}

void vga_dac_write_index(uint8_t index) {
    vga.dac_write_index = index;
    vga.dac_component = 0;
}

void vga_dac_write_data(uint8_t value) {
    vga.dac[3 * vga.dac_write_index + vga.dac_component] = value & 63;
    if (++vga.dac_component == 3) {
        vga.dac_component = 0;
        ++vga.dac_write_index; // wraps from 255 to 0, as the DAC's index does
    }
}

bool vga_in_retrace() {
    machine_service();
    return clock_now() % REFRESH_PERIOD < RETRACE_LENGTH;
}

void vga_wait_retrace() {
    // Whether or not a retrace is under way, the next start is that of the following refresh.
    clock_wait_until(refresh_start(clock_refresh_count() + 1));
}

void vga_note_palette(const char* source) {
    trace_event("palette", "source=%s", source);
}

void vga_note_frame() {
    ++vga.frames_presented;
}

uint64_t vga_frames_presented() {
    return vga.frames_presented;
}
