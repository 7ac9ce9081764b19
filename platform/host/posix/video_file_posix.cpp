// The video file's calls on Linux: a new file beside the one named, its rename, seeks and size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/system.h"

int system_create_new_file(const std::string& path, std::string& reason) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) reason = std::string("cannot create ") + path + ": " + std::strerror(errno);
    return fd;
}

bool system_is_special_file(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool system_rename_file(const std::string& from, const std::string& to, std::string& reason) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

void system_remove_file(const std::string& path) {
    unlink(path.c_str());
}

long system_process_id() {
    return long(getpid());
}

int64_t system_seek(int fd, int64_t offset, int whence) {
    const off_t at = lseek(fd, off_t(offset), whence);
    return at < 0 ? -int64_t(errno) : int64_t(at);
}

int64_t system_file_size(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 ? int64_t(status.st_size) : -int64_t(errno);
}
