// DOS's file open for reading, binary mode, as the programs' readers of pictures and palettes use it.
#pragma once

#include <cstdio>

// Opens the file for reading in binary mode, or returns nullptr. A named pipe, a device or a socket
// is refused like a missing file: no DOS file was one, and a pipe's open would wait forever for a
// writer, where no key can end the program. A folder opens (and its read fails).
std::FILE* open_file_for_reading(const char* path);
