// The file readers' failure messages. (Their open call, which stands in for DOS's, differs between
// the systems: host/posix/files_posix.cpp, host/windows/files_windows.cpp.)
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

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
