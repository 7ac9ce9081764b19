// moddemo's failures: each ends with its message, exit status 1, the display back in text mode and
// the music and its timer stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/moddemo/moddemo_fixture.h"

namespace {

struct FailureCase {
    const char* name;
    std::function<void(const DataCopy&)> damage;
    std::string out;
    std::string err;
    bool music_started; // the failure comes after the retrace timer started
    // The line after the fixed message: moddemo cannot ACTION FILE in the data folder: REASON.
    const char* action;
    const char* file;
    const char* reason;
};

TEST(ModdemoFailures, EndWithTheirMessageInTextModeWithNothingLeftRunning) {
    const std::vector<FailureCase> cases = {
        {"missing module", [](const DataCopy& d) { std::filesystem::remove(d.file("live.mod")); }, "",
         "Sound Kit Error: File does not exist\n", false, "open", "live.mod", "No such file or directory"},
        {"bad tag",
         [](const DataCopy& d) {
             std::string module = read_file(d.file("live.mod"));
             module.replace(1080, 4, "M&K&");
             write_file(d.file("live.mod"), module);
         },
         "", "Sound Kit Error: Invalid module file\n", false, "load", "live.mod",
         "not a module for the MOD player"},
        {"missing second palette", [](const DataCopy& d) { std::filesystem::remove(d.file("pal2.pal")); },
         "Error Opening File\n", "", true, "open", "pal2.pal", "No such file or directory"},
        {"picture is a folder",
         [](const DataCopy& d) {
             std::filesystem::remove(d.file("image.raw"));
             std::filesystem::create_directory(d.file("image.raw"));
         },
         "Read Failed.\n", "", true, "read", "image.raw", "Is a directory"},
    };
    for (const FailureCase& c : cases) {
        const DataCopy data;
        c.damage(data);
        const ShowRun run = run_moddemo({}, data.path);
        EXPECT_EQ(run.result.exit_status, 1) << c.name;
        EXPECT_EQ(run.result.out, c.out) << c.name;
        EXPECT_EQ(run.result.err, c.err + "moddemo: cannot " + c.action + " " + c.file + " in " + data.path +
                                      ": " + c.reason + "\n")
            << c.name;
        EXPECT_TRUE(run.events("render").empty()) << c.name;
        const std::vector<const TraceLine*> modes = run.events("mode");
        ASSERT_FALSE(modes.empty()) << c.name;
        EXPECT_EQ(modes.back()->value("mode"), "3") << c.name;
        const std::vector<const TraceLine*> timer = run.events("retrace_timer");
        EXPECT_EQ(timer.size(), c.music_started ? 2u : 0u) << c.name;
        if (c.music_started) {
            EXPECT_EQ(timer.back()->value("action"), "stop") << c.name;
            EXPECT_LT(modes.back(), timer.back()) << c.name; // text mode before the music stops
        }
    }
}

} // namespace
