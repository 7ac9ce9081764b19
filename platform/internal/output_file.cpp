// Whole output files, through the system's descriptors (host/posix/output_file_posix.cpp,
// host/windows/output_file_windows.cpp), so that every failure is seen where it happens.
#include "platform/internal/output_file.h"

#include <cstdio>

bool write_whole_file(const char* path, const std::vector<uint8_t>& bytes, std::string& reason) {
    const int fd = open_output_file(path, reason);
    if (fd < 0) return false;
    bool written = write_output(fd, bytes.data(), bytes.size(), reason);
    written = close_output_file(fd, reason) && written;
    if (!written) std::remove(path);
    return written;
}
