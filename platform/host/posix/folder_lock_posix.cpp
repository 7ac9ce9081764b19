// The folder lock on a POSIX system: the file is created with O_EXCL, which of two runs creating it at
// once only one can, and holds the process id, so that a lock whose process has gone is seen as left.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal/folder_lock.h"

namespace {

std::string lock_path(const std::string& dir) {
    return dir + "/" + LOCK_FILE_NAME;
}

bool create_lock(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool written = write(fd, pid.data(), pid.size()) == ssize_t(pid.size());
    close(fd);
    if (!written) unlink(path.c_str());
    return written;
}

// The process that holds the lock at path, or 0 when the file names none.
pid_t lock_holder(const std::string& path) {
    char text[32] = {};
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    return n > 0 ? pid_t(std::atol(text)) : 0;
}

bool process_exists(pid_t pid) {
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

bool folder_lock_take(const std::string& dir, std::string& reason) {
    const std::string path = lock_path(dir);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (create_lock(path)) return true;
        if (errno != EEXIST) {
            reason = std::strerror(errno);
            return false;
        }
        // A lock without a number is being taken this moment (or was left half made): it counts.
        const pid_t holder = lock_holder(path);
        if (holder == 0 || process_exists(holder)) {
            reason = "another run" + (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
                     " writes into it; its lock is " + path;
            return false;
        }
        unlink(path.c_str()); // left by a run that was killed
    }
    reason = "its lock file " + path + " cannot be taken over";
    return false;
}

void folder_lock_release(const std::string& dir) {
    const std::string path = lock_path(dir);
    if (lock_holder(path) == getpid()) unlink(path.c_str());
}
