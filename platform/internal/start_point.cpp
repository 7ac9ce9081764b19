// Where a run's output begins, and the quiet prelude before it.
#include "platform/start_point.h"

#include <atomic>
#include <cstdio>

#include "platform/internal/clock_internal.h"
#include "platform/internal/phase_list.h"

namespace {

// The run's start point and whether its output has begun; written by the program's thread only (the
// sound output's timer reads `quiet` on the clock's interrupt thread).
struct StartPointState {
    StartPoint point;
    std::atomic<bool> quiet = false;
    int64_t last_scanned = -1; // the last refresh the scan-out has reached
    int64_t first_refresh = 0;
};
StartPointState start;

} // namespace

void start_point_set(const StartPoint& point) {
    start.point = point;
    start.quiet = point.kind != StartKind::program_start;
}

const StartPoint& start_point() {
    return start.point;
}

bool output_quiet() {
    return start.quiet;
}

bool run_clock_is_virtual() {
    if (start.point.kind == StartKind::program_start) return clock_is_virtual();
    return start.point.clock_after == ClockKind::virtual_time;
}

int64_t output_first_refresh() {
    return start.first_refresh;
}

void output_begin() {
    if (!start.quiet) return;
    start.quiet = false;
    start.first_refresh = start.last_scanned + 1;
    clock_continue_in(start.point.clock_after);
}

void start_point_refresh(int64_t k) {
    start.last_scanned = k - 1;
    if (start.quiet && start.point.kind == StartKind::refresh && k >= start.point.refresh) output_begin();
    start.last_scanned = k;
}

void start_point_phase(const char* name) {
    if (start.quiet && start.point.kind == StartKind::phase && start.point.phase == name) output_begin();
}

bool start_point_reached_at_exit() {
    if (!start.quiet || start.point.kind == StartKind::list_phases) return true;
    if (start.point.kind == StartKind::phase && phase_name_known(start.point.phase) == PhaseName::in_table)
        std::fprintf(stderr, "--start-at=%s: the show ended before that phase, at refresh %lld\n",
                     start.point.phase.c_str(), static_cast<long long>(clock_refresh_count()));
    else if (start.point.kind == StartKind::phase)
        std::fprintf(stderr, "--start-at=%s: the show has no phase of that name (--phases lists them)\n",
                     start.point.phase.c_str());
    else
        std::fprintf(stderr, "--start-at=%lld: the show ended before that refresh, at refresh %lld\n",
                     static_cast<long long>(start.point.refresh), static_cast<long long>(start.last_scanned));
    return false;
}
