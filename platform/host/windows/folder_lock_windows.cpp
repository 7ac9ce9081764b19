// The folder lock on Windows: the file is created only where none exists (_O_EXCL), which of two runs
// creating it at once only one can, and holds the process id, so that a lock whose process has gone
// is seen as left.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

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
    const int fd =
        _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) return false;
    const std::string pid = std::to_string(GetCurrentProcessId()) + "\n";
    const bool written = _write(fd, pid.data(), unsigned(pid.size())) == int(pid.size());
    _close(fd);
    if (!written) _unlink(path.c_str());
    return written;
}

// The process that holds the lock at path, or 0 when the file names none.
DWORD lock_holder(const std::string& path) {
    char text[32] = {};
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return 0;
    const int n = _read(fd, text, sizeof text - 1);
    _close(fd);
    return n > 0 ? DWORD(std::strtoul(text, nullptr, 10)) : 0;
}

bool process_exists(DWORD pid) {
    if (pid == 0) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED; // there, but another user's
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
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
        const DWORD holder = lock_holder(path);
        if (holder == 0 || process_exists(holder)) {
            reason = "another run" + (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
                     " writes into it; its lock is " + path;
            return false;
        }
        _unlink(path.c_str()); // left by a run that was killed
    }
    reason = "its lock file " + path + " cannot be taken over";
    return false;
}

void folder_lock_release(const std::string& dir) {
    const std::string path = lock_path(dir);
    if (lock_holder(path) == GetCurrentProcessId()) _unlink(path.c_str());
}
