// Whole-file reads of the raw pictures and palettes, with the programs' fixed failure messages.
#pragma once

#include <cstdint>

// Reads up to count bytes from the start of the file into destination. A missing file ends the program
// with "Error Opening File\n", a failed read with "Read Failed.\n" (standard output, exit status 1),
// through platform_fatal: the music demos' shut-down runs first, intro's display stays as it is.
// A short file is not an error.
int16_t load_file(const char* file_name, void* destination, uint16_t count);
