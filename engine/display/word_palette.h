// The start palette in the form the video BIOS takes it, and the palette picture file it comes from.
#pragma once

#include <cstddef>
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

// The palette picture file: a 32-byte header, then at most 256 entries of 3 bytes; the rest of the
// file is never read.
constexpr size_t PICTURE_PALETTE_HEADER_BYTES = 32;
constexpr size_t PICTURE_PALETTE_MAX_BYTES = PICTURE_PALETTE_HEADER_BYTES + 256 * 3;

// Reads two bytes with the stream's single-byte read: (first << 8) + second. At the end of the file a
// missing byte reads as all bits set.
uint16_t read_be_word(std::FILE* stream);

// What parse_picture_palette made of the bytes: whole is false when they end before the header or
// before the entries it counts; bytes_used counts the header and the entries read.
struct PicturePaletteResult {
    bool whole;
    size_t bytes_used;
};
// Fills entries 0 .. count - 1 from a palette picture file's bytes in memory: 32-byte big-endian header
// with the count at offset 12 (a count above 256 reads 256 entries), then 8-bit R, G, B entries stored
// shifted right by 2. Reads only inside the bytes; leaves the palette as it was when they are not whole.
PicturePaletteResult parse_picture_palette(const uint8_t* bytes, size_t size, WordPalette& palette);
// parse_picture_palette of a file: a missing file ends the program with "Error Opening File\n", a
// failed read or bytes that are not whole with "Read Failed.\n" (standard output, exit status 1).
void read_picture_palette(const char* file_name, WordPalette& palette);
