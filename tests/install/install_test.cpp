// An installed copy: programs in bin/, the data set in share/vek42/, manual pages in share/man/man6/;
// a program run outside any data folder finds the installed data, and says what to do when it can't.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/show_run.h"
#include "tests/support/subprocess.h"

namespace {

struct InstalledCopy {
    std::string prefix = make_temp_dir("installed");
    ChildResult install = run_program("/usr/bin/cmake", {"--install", DEMO_BUILD_DIR, "--prefix", prefix});
    ~InstalledCopy() { std::filesystem::remove_all(prefix); }
};

TEST(Install, AnInstalledShowRunsFromAnEmptyFolderWithTheInstalledData) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.exit_status, 0) << copy.install.err;
    for (const char* file : {"bin/moddemo", "bin/s3mdemo", "bin/intro", "share/vek42/live.mod",
                             "share/vek42/vek5.raw", "share/man/man6/moddemo.6", "share/man/man6/s3mdemo.6"})
        EXPECT_TRUE(std::filesystem::exists(copy.prefix + "/" + file)) << file;
    EXPECT_EQ(read_file(copy.prefix + "/share/man/man6/moddemo.6").rfind(".TH MODDEMO 6", 0), 0u);

    const std::string empty = make_temp_dir("empty-folder");
    const std::string trace = empty + "/trace";
    const ChildResult run = run_program(copy.prefix + "/bin/intro",
                                        {"--headless", "--machine-fps=0", "--trace=" + trace}, {}, empty);
    EXPECT_EQ(run.exit_status, 1) << run.err;
    const std::vector<TraceLine> lines = read_trace(trace);
    EXPECT_FALSE(trace_events(lines, "render").empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().value("status"), "1");
    std::filesystem::remove_all(empty);
}

TEST(Install, WithoutDataHereOrInstalledTheMessageNamesTheDataOption) {
    // The build's own programs have no installed data set beside them.
    const std::string empty = make_temp_dir("empty-folder");
    for (const char* program : {"intro", "moddemo"}) {
        const ChildResult run =
            run_program(std::string(DEMO_BIN_DIR) + "/" + program, {"--headless"}, {}, empty);
        EXPECT_EQ(run.exit_status, 1) << program;
        EXPECT_NE(run.err.find("--data=DIR"), std::string::npos) << run.err;
        // The folders tried, and that the installed one is not there.
        EXPECT_NE(run.err.find(std::filesystem::canonical(empty).string() + " (the current folder)"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("(the installed data set, which does not exist)"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err; // one line
        EXPECT_EQ(run.out, "") << program;
    }
    std::filesystem::remove_all(empty);
}

} // namespace
