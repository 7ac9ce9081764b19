// moddemo in a real SDL window on a private X server, on the real clock: the show starts, and a key
// pressed in its window ends it with exit status 1.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/xvfb.h"

namespace {

TEST(ModdemoWindow, AKeyInTheWindowEndsTheShowWithStatusOne) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("moddemo-window");
    const std::string trace = dir + "/trace";
    const std::string display_entry = "DISPLAY=" + server.display();
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(display_entry.c_str()));
        putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
        putenv(const_cast<char*>("ASAN_OPTIONS=detect_leaks=0")); // the X client libraries keep theirs
        const std::string data = std::string("--data=") + DEMO_DATA_DIR, trace_option = "--trace=" + trace;
        execl(MODDEMO.c_str(), "moddemo", "--clock=real", data.c_str(), trace_option.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string window =
        x_command(server.display(), "timeout 60 xdotool search --sync --name '^moddemo$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "no moddemo window";
    std::this_thread::sleep_for(std::chrono::seconds(2)); // well into the scroller
    x_command(server.display(), "xdotool windowfocus --sync " + window + " key space");
    EXPECT_EQ(wait_for_exit(child, 30), 1);
    const std::vector<TraceLine> lines = read_trace(trace);
    EXPECT_FALSE(trace_events(lines, "key").empty());
    EXPECT_FALSE(trace_events(lines, "scroller").empty());
    const std::vector<TraceLine> modes = trace_events(lines, "mode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().value("mode"), "3");
    std::filesystem::remove_all(dir);
}

} // namespace
