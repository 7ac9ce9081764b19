// Whole-file reads of the raw pictures and palettes, with the programs' fixed failure messages.
#pragma once

#include <cstdint>

// Reads up to count bytes from the start of the file into destination. A missing file ends the program
// with "Error Opening File\n", a failed read with "Read Failed.\n" (standard output, exit status 1),
// after the shut-down routine that the program registered. A short file is not an error.
int16_t load_file(const char* file_name, void* destination, uint16_t count);

// The shut-down that load_file performs before its message (the music demos register theirs);
// nullptr, the default, leaves the display as it is.
void set_load_failure_shutdown(void (*shutdown)());
