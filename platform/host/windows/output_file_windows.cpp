// The run's output files on Windows: C runtime descriptors in binary mode (text mode would turn
// every 0x0A byte of a PNG or a WAV into two), not inherited by child processes.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/internal/output_file.h"

// Windows makes no symbolic link that a program follows unawares (a link needs a privilege to make), so
// the run's own names and the user's open alike.
int open_output_file(const char* path, std::string& reason, OutputName) {
    const int fd =
        _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) reason = std::strerror(errno);
    return fd;
}

namespace {

// Writes every byte at the descriptor's position.
bool write_all(int fd, const char* bytes, size_t size, std::string& reason) {
    size_t done = 0;
    while (done < size) {
        const size_t chunk = size - done < size_t(INT_MAX) ? size - done : size_t(INT_MAX);
        const int n = _write(fd, bytes + done, unsigned(chunk));
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "the file takes no more bytes";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace

bool write_output(int fd, const void* data, size_t size, std::string& reason, long long offset) {
    const char* bytes = static_cast<const char*>(data);
    if (offset < 0) return write_all(fd, bytes, size, reason);
    // Written at the offset with the position kept, as a positioned write does on Linux.
    const long long position = _lseeki64(fd, 0, SEEK_CUR);
    if (position < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = write_all(fd, bytes, size, reason);
    if (_lseeki64(fd, position, SEEK_SET) < 0 && written) {
        reason = std::strerror(errno);
        return false;
    }
    return written;
}

bool close_output_file(int fd, std::string& reason) {
    if (_close(fd) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

// Windows has no SIGPIPE: a write to a pipe whose reader went away fails as it is.
void output_pipes_fail_as_writes() {}
