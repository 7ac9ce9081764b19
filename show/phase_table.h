// A show as a table of named phases, each a function, run in order by one runner. The platform marks
// the start of each (the trace's `phase` line, the --phases list, the point where --start-at=NAME
// begins the output), so that a phase is added to a show by adding its row.
#pragma once

struct ShowPhase {
    const char* name;
    void (*run)();
};

void run_phases(const ShowPhase* phases, int count);
template <int N> void run_phases(const ShowPhase (&phases)[N]) {
    run_phases(phases, N);
}
