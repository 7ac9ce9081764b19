// Opening a data file on Linux: through a descriptor, so that its type is known before any read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

std::FILE* open_file_for_reading(const char* path) {
    // Opened without blocking, so that a pipe can be told apart before anything waits on it.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const bool status_known = fstat(fd, &status) == 0;
    if (!status_known || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        const int error = status_known ? 0 : errno; // 0: refused for its type
        close(fd);
        errno = error;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}
