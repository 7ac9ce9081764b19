// Reads a module file whole into memory, mapping each cause of failure to its error code.
#include "kit/module_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "kit/errors.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

int open_error_code(int error) {
    if (error == ENOENT || error == ENOTDIR) return KIT_ERROR_FILE_DOES_NOT_EXIST;
    if (error == EMFILE || error == ENFILE) return KIT_ERROR_TOO_MANY_OPEN_FILES;
    if (error == ENOMEM) return KIT_ERROR_OUT_OF_MEMORY;
    if (error == EACCES) return KIT_ERROR_ACCESS_DENIED;
    return KIT_ERROR_UNABLE_TO_READ_FILE;
}

} // namespace

int read_module_file(const char* path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return KIT_ERROR_FILE_DOES_NOT_EXIST;
    // A folder on the way that may not be searched hides the file just as its own mode would.
    if (error.value() == EACCES) return KIT_ERROR_ACCESS_DENIED;
    if (error || status.type() != std::filesystem::file_type::regular) return KIT_ERROR_UNABLE_TO_READ_FILE;
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return open_error_code(errno);
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return KIT_ERROR_UNABLE_TO_READ_FILE;
    try {
        bytes.assign(size_t(size), 0);
    } catch (const std::bad_alloc&) {
        return KIT_ERROR_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return KIT_ERROR_OUT_OF_MEMORY;
    }
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return KIT_ERROR_UNABLE_TO_READ_FILE;
    return KIT_OK;
}
