// Test support: the phases a show's trace marks, checked against the show's table.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/trace_reader.h"

// The trace's phases against a show's table, in order: names, frames and ticks.
inline void expect_phases(const std::vector<TraceLine>& trace, const std::vector<PhaseCase>& expected) {
    const std::vector<TracedPhase> phases = traced_phases(trace);
    ASSERT_EQ(phases.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const PhaseCase& c = expected[i];
        EXPECT_EQ(phases[i].name, c.name) << i;
        EXPECT_EQ(phases[i].events(c.event).size(), c.frames) << c.name;
        EXPECT_EQ(phases[i].ticks, c.ticks) << c.name;
    }
}
