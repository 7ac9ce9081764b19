/*
 * Announces each phase just before calling it; zero rows do nothing.
 */
#include "show/phase_table.h"

#include "platform/phases.h"

void run_phases(const ShowPhase* phases, int count) {
    for (int i = 0; i < count; ++i) {
        phase_begin(phases[i].name);
        phases[i].run();
    }
}
