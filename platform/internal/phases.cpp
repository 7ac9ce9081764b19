// The marks of a show's phases: the trace line, the start point and the --phases list.
#include "platform/phases.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/internal/phase_list.h"
#include "platform/platform.h"
#include "platform/start_point.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace {

struct PhaseRow {
    std::string name;
    int64_t first_tick;
    uint64_t frames_before; // frames presented before the phase began
};

// The phases begun so far, and the show's table of them; written by the program's thread only.
struct PhaseListState {
    std::vector<PhaseRow> rows;
    bool table_declared = false;
    std::vector<std::string> table;
};
PhaseListState phase_list;

} // namespace

void phase_table_declare(const char* const* names, int count) {
    phase_list.table_declared = true;
    phase_list.table.assign(names, names + count);
    const StartPoint& start = start_point();
    // The end of a run that never reaches its start point says so, and shows nothing.
    if (start.kind == StartKind::phase && phase_name_known(start.phase) == PhaseName::not_in_table)
        platform_exit(1);
}

PhaseName phase_name_known(const std::string& name) {
    if (!phase_list.table_declared) return PhaseName::no_table;
    for (const std::string& row : phase_list.table)
        if (row == name) return PhaseName::in_table;
    return PhaseName::not_in_table;
}

void phase_begin(const char* name) {
    start_point_phase(name);
    trace_event("phase", "name=%s", name);
    phase_list.rows.push_back({name, clock_refresh_count(), vga_frames_presented()});
}

bool phase_list_write() {
    const std::vector<PhaseRow>& rows = phase_list.rows;
    if (!phase_list.table_declared) {
        std::fprintf(stderr, "--phases: %s has no phases; only the shows have them\n",
                     platform_program_name());
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint64_t end = i + 1 < rows.size() ? rows[i + 1].frames_before : vga_frames_presented();
        std::printf("%-14s %8lld %6llu\n", rows[i].name.c_str(), static_cast<long long>(rows[i].first_tick),
                    static_cast<unsigned long long>(end - rows[i].frames_before));
    }
    return true;
}
