// The trace file: one tab-separated line per event, stamped with the refresh count.
#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>

#include "platform/clock.h"
#include "platform/start_point.h"

namespace {
// The open trace file; written by the program's thread only.
std::FILE* trace_file = nullptr;
} // namespace

bool trace_open(const char* path) {
    trace_file = std::fopen(path, "w");
    if (!trace_file) {
        std::fprintf(stderr, "cannot write the trace file %s\n", path);
        return false;
    }
    // Line by line, so that a real-time run can be followed (and tested) as it happens.
    std::setvbuf(trace_file, nullptr, _IOLBF, 0);
    std::fputs("tick\tevent\tdetail\n", trace_file);
    return true;
}

void trace_close() {
    if (trace_file) std::fclose(trace_file);
    trace_file = nullptr;
}

bool trace_enabled() {
    return trace_file != nullptr;
}

void trace_event(const char* event, const char* detail_format, ...) {
    if (!trace_file || output_quiet()) return;
    std::fprintf(trace_file, "%lld\t%s\t", static_cast<long long>(clock_refresh_count()), event);
    va_list args;
    va_start(args, detail_format);
    std::vfprintf(trace_file, detail_format, args);
    va_end(args);
    std::fputc('\n', trace_file);
}
