// Files by name on a POSIX system: a new file made only where no name is (never through a symbolic
// link), the run's own small files read back, renames and removals.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/system.h"

int system_open_new_file(const std::string& path, int& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    return fd;
}

bool system_read_own_file(const std::string& path, size_t limit, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    text.assign(limit, '\0');
    const ssize_t n = read(fd, text.data(), limit);
    close(fd);
    text.resize(n > 0 ? size_t(n) : 0);
    return n >= 0;
}

bool system_rename_file(const std::string& from, const std::string& to, std::string& reason) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

void system_remove_file(const std::string& path) {
    unlink(path.c_str());
}

// Linux's O_TMPFILE; the name comes by linking the descriptor's entry in /proc, which needs no
// privilege (AT_EMPTY_PATH does).
int system_open_unnamed_file(const std::string& folder) {
#if defined(O_TMPFILE)
    return open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

bool system_name_unnamed_file(int fd, const std::string& path) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, entry, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}
