// The VGA adapter: video memory, the DAC colour table, the BIOS mode set and the retrace signal.
//
// Display pipeline: the programs write the 64000 bytes of video memory (directly or by presenting
// their back buffer) and the DAC (through the BIOS or the DAC ports). At every refresh the adapter's
// scan-out turns video memory and the DAC into a picture (each 6-bit component v becomes 8-bit as
// (v << 2) | (v >> 4)) and hands it to the host window and to the capture. In text mode 3 the scan-out
// shows the 80 x 25 text screen of the console instead.
#pragma once

#include <cstdint>

constexpr int VGA_WIDTH = 320;
constexpr int VGA_HEIGHT = 200;
constexpr int VGA_MEMORY_BYTES = 64000;

constexpr uint8_t VIDEO_MODE_TEXT = 0x03;
constexpr uint8_t VIDEO_MODE_13H = 0x13;

// Video memory at segment 0xA000: byte y * 320 + x is the pixel at column x, row y.
uint8_t* vga_memory();
// The DAC as the adapter holds it: 256 entries of R, G, B, 6 bits each.
const uint8_t* vga_dac();

// Video BIOS interrupt 10h, AH = 0: set video mode (13h or 3). Mode 13h clears video memory;
// mode 3 clears the text screen and homes the cursor.
void vga_set_mode(uint8_t mode);
uint8_t vga_current_mode();
// Video BIOS interrupt 10h, AX = 1010h: set one DAC colour register (low 6 bits of each component).
void vga_set_colour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// DAC ports: 0x3C8 takes the write index, 0x3C9 three bytes per entry; the index advances by itself.
void vga_dac_write_index(uint8_t index);
void vga_dac_write_data(uint8_t value);
// Input status register 1 (port 0x3DA), bit 3: a vertical retrace is in progress.
bool vga_in_retrace();
// The wait of the programs: while a retrace is in progress, wait for it to end; then wait until the
// next one starts. Returns at the start of a vertical retrace, never in the middle of one. Blocks
// without spinning.
void vga_wait_retrace();

// Called by the palette code after a complete upload or BIOS palette set, for the trace.
void vga_note_palette(const char* source);
// Called by the frame presentation after each copy of a frame into video memory; the count of them
// gives each phase its number of frames.
void vga_note_frame();
uint64_t vga_frames_presented();
