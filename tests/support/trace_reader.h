// Test support: the lines of a trace file (tick, event, detail of key=value pairs).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

// The value of key=value in a detail, as text ("" when absent).
inline std::string detail_value(const std::string& detail, const std::string& key) {
    std::istringstream fields(detail);
    std::string field;
    while (fields >> field)
        if (field.rfind(key + "=", 0) == 0) return field.substr(key.size() + 1);
    return "";
}

struct TraceLine {
    long tick;
    std::string event;
    std::string detail;
    std::string value(const std::string& key) const { return detail_value(detail, key); }
    int number(const std::string& key) const { return std::stoi(value(key)); }
};

// The lines of a trace's text, after its header.
inline std::vector<TraceLine> parse_trace(const std::string& trace_text) {
    std::vector<TraceLine> lines;
    std::istringstream text(trace_text);
    std::string line;
    std::getline(text, line); // the header
    while (std::getline(text, line)) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        lines.push_back({std::stol(line.substr(0, a)), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
}

inline std::vector<TraceLine> read_trace(const std::string& path) {
    return parse_trace(read_file(path));
}

inline std::vector<TraceLine> trace_events(const std::vector<TraceLine>& lines, const std::string& event) {
    std::vector<TraceLine> found;
    for (const TraceLine& l : lines)
        if (l.event == event) found.push_back(l);
    return found;
}

// One named phase of a show as its trace marks it: from its `phase` line up to the next one (the last
// phase: up to the end of the trace), and the ticks until the next phase began (or the program ended).
struct TracedPhase {
    std::string name;
    long first_tick = 0;
    long ticks = 0;
    std::vector<const TraceLine*> lines;
    std::vector<const TraceLine*> events(const std::string& event) const {
        std::vector<const TraceLine*> found;
        for (const TraceLine* l : lines)
            if (l->event == event) found.push_back(l);
        return found;
    }
};

inline std::vector<TracedPhase> traced_phases(const std::vector<TraceLine>& trace) {
    std::vector<TracedPhase> phases;
    for (const TraceLine& l : trace) {
        if (l.event == "phase") {
            if (!phases.empty()) phases.back().ticks = l.tick - phases.back().first_tick;
            phases.push_back({l.value("name"), l.tick, 0, {}});
        } else if (!phases.empty()) {
            phases.back().lines.push_back(&l);
        }
    }
    if (!phases.empty() && !trace.empty()) phases.back().ticks = trace.back().tick - phases.back().first_tick;
    return phases;
}

// What a phase of a show is expected to be: its name, the number of its frames (lines of `event`) and
// its length in ticks. The ticks catch what the frames do not, such as a pause added between phases.
struct PhaseCase {
    const char* name;
    const char* event;
    size_t frames;
    long ticks;
};
