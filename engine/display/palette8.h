// Palette files stored with 8-bit components, as paint programs write them, for the 6-bit DAC.
#pragma once

#include "engine/display/palette.h"

// Turns 8-bit components (0..255) into the DAC's 6-bit ones (0..63): each is divided by 4.
void palette6_from_8bit(Palette6& palette);
// load_file of a 768-byte palette file with 8-bit components into palette, then palette6_from_8bit.
// The file's failures are load_file's; past a short file's end the palette's own components are kept,
// and divided like the rest.
void load_palette8(const char* file_name, Palette6& palette);
