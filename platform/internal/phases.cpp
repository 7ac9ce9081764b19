// The marks of a show's phases: the trace line, the start point and the --phases list.
#include "platform/phases.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/internal/phase_list.h"
#include "platform/start_point.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace {

struct PhaseRow {
    std::string name;
    int64_t first_tick;
    uint64_t frames_before; // frames presented before the phase began
};

// The phases begun so far; written by the program's thread only.
struct PhaseListState {
    std::vector<PhaseRow> rows;
};
PhaseListState phase_list;

} // namespace

void phase_begin(const char* name) {
    start_point_phase(name);
    trace_event("phase", "name=%s", name);
    phase_list.rows.push_back({name, clock_refresh_count(), vga_frames_presented()});
}

void phase_list_write() {
    const std::vector<PhaseRow>& rows = phase_list.rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint64_t end = i + 1 < rows.size() ? rows[i + 1].frames_before : vga_frames_presented();
        std::printf("%-14s %8lld %6llu\n", rows[i].name.c_str(), static_cast<long long>(rows[i].first_tick),
                    static_cast<unsigned long long>(end - rows[i].frames_before));
    }
}
