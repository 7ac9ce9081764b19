// A later start in a real SDL window on a private X server: the quiet prelude in virtual time, then the
// show goes on in real time from the phase's tick, on screen at once.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tests/support/trace_reader.h"
#include "tests/support/xvfb.h"

namespace {

const std::string MODDEMO = std::string(DEMO_BIN_DIR) + "/moddemo";

// Colours of a screenshot's window area, counted.
size_t colours_in(const Screenshot& shot, const WindowGeometry& g) {
    std::set<uint32_t> seen;
    for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, shot.height); y += 3)
        for (int x = std::max(g.x, 0); x < std::min(g.x + g.width, shot.width); x += 3) {
            const uint8_t* p = shot.at(x, y);
            seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return seen.size();
}

TEST(StartAtWindow, TheCreditsTurnGoesOnInRealTimeFromItsTick) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("start-at-window");
    const std::string trace = dir + "/trace";
    const std::string display_entry = "DISPLAY=" + server.display();
    const auto launched = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(display_entry.c_str()));
        putenv(const_cast<char*>("ASAN_OPTIONS=detect_leaks=0")); // the X client libraries keep theirs
        const std::string data = std::string("--data=") + DEMO_DATA_DIR, trace_option = "--trace=" + trace;
        execl(MODDEMO.c_str(), "moddemo", "--start-at=credits", data.c_str(), trace_option.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first frame of the phase in the trace, which is written line by line as the show runs.
    std::vector<TraceLine> lines;
    for (int i = 0; i < 600 && trace_events(lines, "render").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(trace)) lines = read_trace(trace);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
    ASSERT_FALSE(trace_events(lines, "render").empty()) << "no frame of the phase";
    std::printf("first frame of the credits turn in the trace %.2f s after the launch\n", seconds);
    const std::string id =
        x_command(server.display(), "timeout 60 xdotool search --sync --name '^moddemo$' | head -n 1");
    ASSERT_FALSE(id.empty()) << "no moddemo window";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Screenshot shot;
    ASSERT_TRUE(take_screenshot(server.display(), shot));
    const WindowGeometry window = find_window(server.display(), "moddemo");
    ASSERT_GT(window.width, 0);
    // The plane with its credits and the overlay line on black: three colours, not an empty window.
    EXPECT_GE(colours_in(shot, window), 3u);
    x_command(server.display(), "xdotool windowfocus --sync " + id + " key space");
    EXPECT_EQ(wait_for_exit(child, 30), 1);

    lines = read_trace(trace);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].event, "phase");
    EXPECT_EQ(lines[0].value("name"), "credits");
    const std::vector<TraceLine> renders = trace_events(lines, "render");
    ASSERT_GE(renders.size(), 2u);
    EXPECT_EQ(renders.front().value("record"), "tex5");
    EXPECT_EQ(renders.front().value("debug"), "1"); // (its angle depends on how late the real frame came)
    // Real time from the phase's tick on: the frames come about one a refresh, not all at once.
    EXPECT_GT(renders.back().tick - renders.front().tick, long(renders.size()) / 2);
    EXPECT_GE(renders.front().tick, lines[0].tick);
    EXPECT_FALSE(trace_events(lines, "key").empty());
    std::filesystem::remove_all(dir);
}

} // namespace
