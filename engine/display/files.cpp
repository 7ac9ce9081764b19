// load_file: one read of a raw picture or palette into memory, with the fixed failure messages.
#include "engine/display/files.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {
// The calling program's shut-down, run before a failure message; registered by the music demos.
void (*load_failure_shutdown)() = nullptr;

[[noreturn]] void fail(const char* message) {
    if (load_failure_shutdown) load_failure_shutdown();
    console_write_text(message);
    platform_exit(1);
}
} // namespace

void set_load_failure_shutdown(void (*shutdown)()) {
    load_failure_shutdown = shutdown;
}

int16_t load_file(const char* file_name, void* destination, uint16_t count) {
    std::FILE* file = std::fopen(file_name, "rb");
    if (!file) fail("Error Opening File\n");
    // A short file is not an error: the bytes beyond those read keep their contents.
    const size_t got = std::fread(destination, 1, count, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) fail("Read Failed.\n");
    trace_event("load", "file=%s bytes=%zu", file_name, got);
    return 0;
}
