// moddemo runs for the tests: headless on the virtual clock with the generated data set, and the
// phases of a run picked out of its trace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/show_run.h"

const std::string MODDEMO = std::string(DEMO_BIN_DIR) + "/moddemo";

inline ShowRun run_moddemo(const std::vector<std::string>& arguments,
                           const std::string& data = DEMO_DATA_DIR) {
    return run_show(MODDEMO, data, arguments);
}

// The whole show at speed 1, run once for the tests that read it.
inline const ShowRun& complete_moddemo_run() {
    static const ShowRun run = run_moddemo({});
    return run;
}

// A copy of the data set that a test may break.
struct DataCopy {
    std::string path = make_temp_dir("moddemo-data");
    DataCopy() {
        for (const char* name : {"vek5.raw", "image.raw", "pal1.pal", "pal2.pal", "live.mod"})
            std::filesystem::copy_file(std::string(DEMO_DATA_DIR) + "/" + name, path + "/" + name);
    }
    ~DataCopy() { std::filesystem::remove_all(path); }
    std::string file(const char* name) const { return path + "/" + name; }
};
