// The folder lock: the file is created only where none exists, which of two runs creating it at once
// only one can, and holds the process's number, so that a lock whose process has gone is seen as left.
// The system's part (the exclusive create, the process check) is in host/*/file_names_* and
// host/*/processes_*.
#include "platform/internal/folder_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/system.h"
#include "platform/internal/output_file.h"

namespace {

std::string lock_path(const std::string& dir) {
    return dir + "/" + LOCK_FILE_NAME;
}

// Creates the lock holding this process's number; false with the system's error number (EEXIST when
// another lock is there) or, for a lock that could not be written whole, `reason`.
bool create_lock(const std::string& path, int& error, std::string& reason) {
    const int fd = system_open_new_file(path, error);
    if (fd < 0) return false;
    const std::string number = std::to_string(system_process_id()) + "\n";
    bool written = write_output(fd, number.data(), number.size(), reason);
    written = close_output_file(fd, reason) && written;
    if (!written) system_remove_file(path);
    error = 0;
    return written;
}

// The process that holds the lock at path, or 0 when the file names none.
long long lock_holder(const std::string& path) {
    std::string text;
    if (!system_read_own_file(path, 31, text)) return 0;
    return std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace

bool folder_lock_take(const std::string& dir, std::string& reason) {
    const std::string path = lock_path(dir);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int error = 0;
        if (create_lock(path, error, reason)) return true;
        if (error != EEXIST) {
            if (error != 0) reason = std::strerror(error);
            return false;
        }
        // A lock without a number is being taken this moment (or was left half made): it counts.
        const long long holder = lock_holder(path);
        if (holder <= 0 || system_process_is_running(holder)) {
            reason = "another run" +
                     (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                     " writes into it; its lock is " + path;
            return false;
        }
        system_remove_file(path); // left by a run that was killed
    }
    reason = "its lock file " + path + " cannot be taken over";
    return false;
}

void folder_lock_release(const std::string& dir) {
    const std::string path = lock_path(dir);
    if (lock_holder(path) == system_process_id()) system_remove_file(path);
}
