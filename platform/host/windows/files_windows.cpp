// Opening a data file on Windows: its type is asked first, so that a device (CON, NUL, a pipe's name)
// is refused before anything reads from it. A folder cannot be opened as a file here; it is refused
// as a folder, the reason a read from it gives on Linux.
#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"

std::FILE* open_file_for_reading(const char* path) {
    struct _stat64 status {};
    if (_stat64(path, &status) != 0) return nullptr;
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
        errno = EISDIR;
        return nullptr;
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        errno = 0; // refused for its type
        return nullptr;
    }
    return std::fopen(path, "rb");
}
