// The trace file: one tab-separated line per event, stamped with the refresh count. Each line is one
// write, so that a real-time run can be followed (and tested) as it happens, and a line the file does
// not take ends the run with a message instead of a silently cut trace.
#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/internal/output_file.h"
#include "platform/internal/stop_requests.h"
#include "platform/start_point.h"

namespace {

// The open trace file; written by the program's thread only.
struct TraceState {
    int fd = -1;
    std::string path;
    std::string line;
};
TraceState trace;

// A failed write ends the trace here and the run at its next refresh.
void write_line() {
    std::string reason;
    if (write_output(trace.fd, trace.line.data(), trace.line.size(), reason)) return;
    stop_request_output_failed("cannot write the trace file " + trace.path + ": " + reason + "\n");
    close_output_file(trace.fd, reason);
    trace.fd = -1;
}

} // namespace

bool trace_open(const char* path) {
    std::string reason;
    trace.fd = open_output_file(path, reason);
    if (trace.fd < 0) {
        std::fprintf(stderr, "cannot write the trace file %s: %s\n", path, reason.c_str());
        return false;
    }
    trace.path = path;
    trace.line = "tick\tevent\tdetail\n";
    if (!write_output(trace.fd, trace.line.data(), trace.line.size(), reason)) {
        std::fprintf(stderr, "cannot write the trace file %s: %s\n", path, reason.c_str());
        close_output_file(trace.fd, reason);
        trace.fd = -1;
        return false;
    }
    return true;
}

void trace_close() {
    if (trace.fd < 0) return;
    std::string reason;
    if (!close_output_file(trace.fd, reason))
        stop_request_output_failed("cannot write the trace file " + trace.path + ": " + reason + "\n");
    trace.fd = -1;
}

bool trace_enabled() {
    return trace.fd >= 0;
}

void trace_event(const char* event, const char* detail_format, ...) {
    if (trace.fd < 0 || output_quiet()) return;
    char head[64];
    std::snprintf(head, sizeof head, "%lld\t", static_cast<long long>(clock_refresh_count()));
    trace.line = head;
    trace.line += event;
    trace.line += '\t';
    va_list args;
    va_start(args, detail_format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, detail_format, measure);
    va_end(measure);
    if (length > 0) {
        const size_t start = trace.line.size();
        trace.line.resize(start + size_t(length) + 1);
        std::vsnprintf(trace.line.data() + start, size_t(length) + 1, detail_format, args);
        trace.line.resize(start + size_t(length));
    }
    va_end(args);
    trace.line += '\n';
    write_line();
}
