// load_file: one read of a raw picture or palette into memory, with the fixed failure messages.
#include "engine/display/files.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {
// The fixed message, then a line on standard error that names the file, the folder and the reason.
[[noreturn]] void fail(const char* message, const char* action, const char* file_name, int error_number) {
    const std::string detail = file_failure_detail(action, file_name, file_failure_reason(error_number));
    platform_fatal(MessageStream::standard_output, message, detail.c_str());
}
} // namespace

int16_t load_file(const char* file_name, void* destination, uint16_t count) {
    std::FILE* file = open_file_for_reading(file_name);
    if (!file) fail("Error Opening File\n", "open", file_name, errno);
    // A short file is not an error: the bytes beyond those read keep their contents.
    errno = 0;
    const size_t got = std::fread(destination, 1, count, file);
    const int read_error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : -1;
    std::fclose(file);
    if (read_error >= 0) fail("Read Failed.\n", "read", file_name, read_error);
    trace_event("load", "file=%s bytes=%zu", file_name, got);
    return 0;
}
