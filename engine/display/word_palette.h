// The start palette in the form the video BIOS takes it, and the palette picture file it comes from.
#pragma once

#include <cstdint>
#include <cstdio>

// Three signed words per entry, 6-bit values; only the low byte of each word reaches the display.
struct WordPaletteEntry {
    int16_t red;
    int16_t green;
    int16_t blue;
};
struct WordPalette {
    WordPaletteEntry entry[256];
};

// Reads two bytes with the stream's single-byte read: (first << 8) + second. At the end of the file a
// missing byte reads as all bits set.
uint16_t read_be_word(std::FILE* stream);
// Fills entries 0 .. count - 1 from a palette picture file: 32-byte big-endian header with the count at
// offset 12, then 8-bit R, G, B entries stored shifted right by 2.
void read_picture_palette(const char* file_name, WordPalette& palette);
