// s3mdemo runs for the end-to-end tests: the program on the fixture data set, headless with the
// virtual clock unless the options say otherwise, read back through its trace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/s3mdemo/s3mdemo_fixture.h"
#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

inline const std::string S3MDEMO = std::string(DEMO_BIN_DIR) + "/s3mdemo";

struct S3mRun {
    ChildResult result;
    std::vector<TraceLine> trace;
    std::string data_dir; // the run's data folder (removed after the run)
    std::vector<TraceLine> events(const std::string& name) const { return trace_events(trace, name); }
    std::vector<TraceLine> renders(const std::string& record) const {
        std::vector<TraceLine> found;
        for (const TraceLine& t : trace)
            if (t.event == "render" && t.value("record") == record) found.push_back(t);
        return found;
    }
    // The tick of the first event of that name with detail key=value, or -1.
    long tick_of(const std::string& name, const std::string& key, const std::string& value) const {
        for (const TraceLine& t : trace)
            if (t.event == name && t.value(key) == value) return t.tick;
        return -1;
    }
};

// Runs s3mdemo in a fresh folder with the fixture data set; `missing` names a file left out.
inline S3mRun run_s3mdemo(const std::vector<std::string>& options, const std::string& missing = "",
                          const std::vector<std::string>& environment = {}) {
    const std::string dir = make_temp_dir("s3mdemo-run");
    write_s3mdemo_data(dir);
    if (!missing.empty()) std::filesystem::remove(dir + "/" + missing);
    std::vector<std::string> arguments = {"--headless", "--data=" + dir, "--trace=" + dir + "/trace"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    S3mRun run;
    run.data_dir = dir;
    run.result = run_program(S3MDEMO, arguments, environment);
    run.trace = read_trace(dir + "/trace");
    std::filesystem::remove_all(dir);
    return run;
}
