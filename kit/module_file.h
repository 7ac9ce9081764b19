// Reading a module file whole into memory.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file into bytes; returns KIT_OK or the error code of what went wrong (missing file,
// access denied, unreadable file, too many open files, no memory).
int read_module_file(const char* path, std::vector<uint8_t>& bytes);
