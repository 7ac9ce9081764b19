// Reading a module file into memory: as much of it as the module's layout takes.
#pragma once

#include <cstdint>
#include <vector>

// No module the players know can be larger; a larger file is refused before anything is read.
constexpr uint64_t MODULE_FILE_LIMIT = uint64_t(64) << 20;

// Reads the file's first bytes into `bytes`: those that the layout of the format ("mod", "s3m")
// takes, found as the reading goes, and a small margin beyond (trailing bytes are not the module's).
// Returns KIT_OK or the error code of what went wrong (missing file, access denied, unreadable file,
// too many open files, no memory, a file too large to be a module).
int read_module_file(const char* path, const char* format, std::vector<uint8_t>& bytes);
