// Stands in for DOS's open call of the file readers.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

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

const char* file_failure_reason(int error_number) {
    return error_number == 0 ? "not a regular file" : std::strerror(error_number);
}

std::string file_failure_detail(const char* action, const char* file, const char* reason) {
    // A path with folders in it is named by its last part and the folder that holds it.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    const std::string folder = error ? std::string("the current folder") : path.parent_path().string();
    const std::string name = error ? std::string(file) : path.filename().string();
    return std::string(platform_program_name()) + ": cannot " + action + " " + name + " in " + folder + ": " +
           reason;
}
