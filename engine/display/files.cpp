// load_file: one read of a raw picture or palette into memory, with the fixed failure messages.
#include "engine/display/files.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {
[[noreturn]] void fail(const char* message) {
    platform_fatal(MessageStream::standard_output, message);
}
} // namespace

int16_t load_file(const char* file_name, void* destination, uint16_t count) {
    std::FILE* file = open_file_for_reading(file_name);
    if (!file) fail("Error Opening File\n");
    // A short file is not an error: the bytes beyond those read keep their contents.
    const size_t got = std::fread(destination, 1, count, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) fail("Read Failed.\n");
    trace_event("load", "file=%s bytes=%zu", file_name, got);
    return 0;
}
