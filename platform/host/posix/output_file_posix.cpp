// Output files through a POSIX system's descriptors, so that every failure is seen where it happens.
#include "platform/internal/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string describe(int error) {
    if (error == ENXIO) return "it is a FIFO that no process reads";
    if (error == ELOOP) return "it is a symbolic link, and the run writes its own files through none";
    return std::strerror(error);
}

} // namespace

int open_output_file(const char* path, std::string& reason, OutputName name) {
    const int no_follow = name == OutputName::made_by_the_run ? O_NOFOLLOW : 0;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | no_follow, 0666);
    if (fd < 0) {
        reason = describe(errno);
        return -1;
    }
    // Not blocking was for the open only: a reader that is slow to take the data makes the run wait.
    // (A regular file's writes never wait, whatever the flag.)
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        reason = describe(errno);
        close(fd);
        return -1;
    }
    return fd;
}

bool write_output(int fd, const void* data, size_t size, std::string& reason, long long offset) {
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = offset < 0 ? write(fd, bytes + done, size - done)
                                     : pwrite(fd, bytes + done, size - done, off_t(offset) + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n < 0 ? describe(errno) : "the file takes no more bytes";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool close_output_file(int fd, std::string& reason) {
    if (close(fd) == 0 || errno == EINTR) return true;
    reason = describe(errno);
    return false;
}

void output_pipes_fail_as_writes() {
    signal(SIGPIPE, SIG_IGN);
}
