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

inline std::vector<TraceLine> read_trace(const std::string& path) {
    std::vector<TraceLine> lines;
    std::istringstream text(read_file(path));
    std::string line;
    std::getline(text, line); // the header
    while (std::getline(text, line)) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        lines.push_back({std::stol(line.substr(0, a)), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
}

inline std::vector<TraceLine> trace_events(const std::vector<TraceLine>& lines, const std::string& event) {
    std::vector<TraceLine> found;
    for (const TraceLine& l : lines)
        if (l.event == event) found.push_back(l);
    return found;
}
