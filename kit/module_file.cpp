// Reads a module file into memory in steps, each as far as the layout measured so far reaches, and
// maps each cause of failure to its error code.
#include "kit/module_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "kit/errors.h"
#include "kit/module_extent.h"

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

// The first read: all that 16-bit parapointers can reach (S3M headers and patterns start below
// 1 MiB), so that most modules are measured once.
constexpr uint64_t FIRST_READ = 1 << 20;
// Read beyond the measured end, for the decoder's sake (some formats' readers look a little past it).
constexpr uint64_t READ_MARGIN = 64 << 10;

// Grows `bytes` to `size` bytes from the file; false when the file gives fewer.
bool read_up_to(std::FILE* file, std::vector<uint8_t>& bytes, uint64_t size) {
    const size_t have = bytes.size();
    if (size <= have) return true;
    bytes.resize(size_t(size));
    return std::fread(bytes.data() + have, 1, bytes.size() - have, file) == bytes.size() - have;
}

// Reads until the layout measured on the bytes read looked at none beyond them, then keeps the
// layout's bytes and the margin.
int read_by_layout(std::FILE* file, uint64_t file_size, const char* format, std::vector<uint8_t>& bytes) {
    uint64_t want = std::min(file_size, FIRST_READ);
    for (;;) {
        if (!read_up_to(file, bytes, want)) return KIT_ERROR_UNABLE_TO_READ_FILE;
        const ModuleExtent extent = module_extent_for_reading(format, bytes.data(), bytes.size());
        if (extent.reach <= bytes.size() || bytes.size() == file_size) {
            const bool margin_fits = extent.whole < file_size && file_size - extent.whole > READ_MARGIN;
            const uint64_t end = margin_fits ? extent.whole + READ_MARGIN : file_size;
            if (!read_up_to(file, bytes, end)) return KIT_ERROR_UNABLE_TO_READ_FILE;
            if (bytes.size() > end) {
                bytes.resize(size_t(end)); // the first read went past the module
                bytes.shrink_to_fit();
            }
            return KIT_OK;
        }
        want = std::min(file_size, std::max(extent.reach + READ_MARGIN, 2 * want));
    }
}

} // namespace

int read_module_file(const char* path, const char* format, std::vector<uint8_t>& bytes) {
    bytes.clear();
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
    if (size > MODULE_FILE_LIMIT) return KIT_ERROR_INVALID_MODULE;
    try {
        return read_by_layout(file.get(), uint64_t(size), format, bytes);
    } catch (const std::bad_alloc&) {
        return KIT_ERROR_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return KIT_ERROR_OUT_OF_MEMORY;
    }
}
