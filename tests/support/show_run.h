// Test support: a show run headless on the virtual clock, read through its trace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

struct ShowRun {
    ChildResult result;
    std::vector<TraceLine> trace;

    std::vector<const TraceLine*> events(const std::string& name) const {
        std::vector<const TraceLine*> found;
        for (const TraceLine& t : trace)
            if (t.event == name) found.push_back(&t);
        return found;
    }
    std::vector<const TraceLine*> renders(const std::string& record) const {
        std::vector<const TraceLine*> found;
        for (const TraceLine& t : trace)
            if (t.event == "render" && t.value("record") == record) found.push_back(&t);
        return found;
    }
    // The trace line before the exit line: the last thing the program did.
    const TraceLine* before_exit() const { return trace.size() >= 2 ? &trace[trace.size() - 2] : nullptr; }
};

// Runs program headless in data_dir with a trace and the given arguments (platform options and the
// program's own).
inline ShowRun run_show(const std::string& program, const std::string& data_dir,
                        const std::vector<std::string>& arguments) {
    const std::string trace_dir = make_temp_dir("show-trace");
    std::vector<std::string> all = {"--headless", "--data=" + data_dir, "--trace=" + trace_dir + "/trace"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ShowRun run;
    run.result = run_program(program, all);
    run.trace = read_trace(trace_dir + "/trace");
    std::filesystem::remove_all(trace_dir);
    return run;
}
