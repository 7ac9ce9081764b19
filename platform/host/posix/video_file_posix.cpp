// The video file's calls on Linux: its libraries, what the name is, seeks and size.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/system.h"

void* system_open_library(const char* name, std::string& reason) {
    // RTLD_NOW resolves every symbol here, so a missing one fails the load, not a later call.
    void* const library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        reason = std::string("cannot load ") + name + (why ? std::string(": ") + why : std::string());
    }
    return library;
}

void* system_library_function(void* library, const char* name) {
    return dlsym(library, name);
}

bool system_is_special_file(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a FIFO counts; a name that cannot be examined
    // gives false.
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

int64_t system_seek(int fd, int64_t offset, int whence) {
    const off_t at = lseek(fd, off_t(offset), whence);
    // Seeking on a pipe, for example, returns -ESPIPE.
    return at < 0 ? -int64_t(errno) : int64_t(at);
}

int64_t system_file_size(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 ? int64_t(status.st_size) : -int64_t(errno);
}
