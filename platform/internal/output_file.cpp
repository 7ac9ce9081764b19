// What the run's outputs do alike on every system, over the system's descriptors
// (host/*/output_file_*) and file names (host/*/file_names_*).
#include "platform/internal/output_file.h"

#include <cstring>
#include <filesystem>

#include "platform/host/system.h"

// The file is written under a name of its own in the same folder and takes its own name once whole
// (replacing an older file of that name), so that a run killed meanwhile leaves no part of a file
// under the name of a whole one.
bool write_whole_file(const char* path, const std::vector<uint8_t>& bytes, std::string& reason) {
    const std::string whole(path);
    // The system's own separators: '/' on Linux, '/' and '\' on Windows.
    const size_t name_at = whole.size() - std::filesystem::path(whole).filename().string().size();
    const std::string part = whole.substr(0, name_at) + "." + whole.substr(name_at) + ".part";
    const int fd = open_output_file(part.c_str(), reason, OutputName::made_by_the_run);
    if (fd < 0) return false;
    bool written = write_output(fd, bytes.data(), bytes.size(), reason);
    written = close_output_file(fd, reason) && written;
    if (written && !system_rename_file(part, whole, reason)) written = false;
    if (!written) system_remove_file(part);
    return written;
}

int system_create_new_file(const std::string& path, std::string& reason) {
    int error = 0;
    const int fd = system_open_new_file(path, error);
    if (fd < 0) reason = "cannot create " + path + ": " + std::strerror(error);
    return fd;
}
