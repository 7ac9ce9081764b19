// A windowed program as a user starts it, with the environment a user has (no forced video or audio
// driver): without a display it ends at once with one line naming --headless; with one, it says in one
// line what plays the sound, and the libraries' own diagnostics stay off the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/xvfb.h"

namespace {

struct WindowedProgram {
    const char* name;
    std::vector<std::string> arguments;
};

const WindowedProgram WINDOWED_PROGRAMS[] = {
    {"moddemo", {}},        {"s3mdemo", {}},   {"intro", {}}, {"modplay", {"--window", "live.mod"}},
    {"testpattern", {"1"}}, {"planetour", {}},
};

struct DisplaySetting {
    const char* label;
    std::vector<std::string> environment; // a bare NAME removes the variable
    const char* reason;
};

const DisplaySetting NO_DISPLAYS[] = {
    {"DisplayUnset", {"DISPLAY"}, "(DISPLAY is not set)"},
    {"DisplayWithoutServer", {"DISPLAY=:999"}, "(cannot open the display :999)"},
};

// The user's environment: no driver named, no Wayland session; the sanitizer build's leak check
// would report the X client libraries' own allocations.
std::vector<std::string> user_environment(std::vector<std::string> entries) {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "WAYLAND_DISPLAY"})
        entries.emplace_back(name);
    entries.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    return entries;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class NoDisplay : public testing::TestWithParam<std::tuple<WindowedProgram, DisplaySetting>> {};

TEST_P(NoDisplay, EndsAtOnceNamingHeadless) {
    const auto& [program, display] = GetParam();
    const ChildResult result = run_program(std::string(DEMO_BIN_DIR) + "/" + program.name, program.arguments,
                                           user_environment(display.environment), DEMO_DATA_DIR);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    const std::string expected = std::string(program.name) + ": no display available " + display.reason +
                                 "; run with --headless to run without a window\n";
    EXPECT_EQ(result.err, expected); // that line alone: no show played unseen, no library's warning
}

INSTANTIATE_TEST_SUITE_P(
    , NoDisplay, testing::Combine(testing::ValuesIn(WINDOWED_PROGRAMS), testing::ValuesIn(NO_DISPLAYS)),
    [](const testing::TestParamInfo<NoDisplay::ParamType>& test_case) {
        return std::string(std::get<0>(test_case.param).name) + "_" + std::get<1>(test_case.param).label;
    });

TEST(WindowStart, SaysOnceWhatPlaysTheSoundAndNothingOfTheLibraries) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const ChildResult result =
        run_program(std::string(DEMO_BIN_DIR) + "/moddemo", {"--clock=real", "--key-at=35"},
                    user_environment({"DISPLAY=" + server.display()}), DEMO_DATA_DIR);
    EXPECT_EQ(result.exit_status, 1);
    const std::vector<std::string> lines = lines_of(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    // A machine with a sound card names what plays it; one without says so.
    const bool names_output = lines[0].rfind("sound: ", 0) == 0 &&
                              lines[0].find(" Hz stereo, ") != std::string::npos &&
                              lines[0].find(" ms buffer") != std::string::npos;
    EXPECT_TRUE(names_output || lines[0] == "sound: no sound device was found; the show plays silently")
        << lines[0];
}

} // namespace
