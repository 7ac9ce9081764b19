// What the run's outputs do alike on every system, over the system's descriptors
// (host/*/output_file_*) and file names (host/*/file_names_*).
#include "platform/internal/output_file.h"

#include <cstring>
#include <filesystem>

#include "platform/host/system.h"

namespace {

// Writes the file without a name and names it once whole. False with `reason` after a failed write;
// false with `reason` empty when it must be written the other way (no unnamed files here, or the
// name is taken, which only a rename replaces).
bool write_unnamed(const std::string& folder, const std::string& whole, const std::vector<uint8_t>& bytes,
                   std::string& reason) {
    reason.clear();
    const int fd = system_open_unnamed_file(folder);
    if (fd < 0) return false;
    std::string why;
    const bool written = write_output(fd, bytes.data(), bytes.size(), why);
    const bool named = written && system_name_unnamed_file(fd, whole);
    if (!close_output_file(fd, why) && named) {
        system_remove_file(whole);
        return reason = why, false;
    }
    if (!written) reason = why;
    return named;
}

} // namespace

// The file is written without a name, or under a name of its own in the same folder, and takes its
// own name once whole (replacing an older file of that name), so that a run killed meanwhile leaves
// no part of a file under the name of a whole one.
bool write_whole_file(const char* path, const std::vector<uint8_t>& bytes, std::string& reason) {
    const std::string whole(path);
    // The system's own separators: '/' on Linux, '/' and '\' on Windows.
    const size_t name_at = whole.size() - std::filesystem::path(whole).filename().string().size();
    if (write_unnamed(whole.substr(0, name_at), whole, bytes, reason)) return true;
    if (!reason.empty()) return false;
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
