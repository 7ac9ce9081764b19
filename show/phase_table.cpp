/*
 * Gives the platform every phase name up front, then marks and runs the phases in table order.
 */
#include "show/phase_table.h"

#include <vector>

#include "platform/phases.h"

// With count 0 the empty list is still declared, but no phase runs.
void run_phases(const ShowPhase* phases, int count) {
    std::vector<const char*> names;
    for (int i = 0; i < count; ++i) names.push_back(phases[i].name);
    phase_table_declare(names.data(), count);
    for (int i = 0; i < count; ++i) {
        phase_begin(phases[i].name);
        phases[i].run();
    }
}
