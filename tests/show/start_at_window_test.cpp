// A later start in a real SDL window on a private X server: the quiet prelude in virtual time, then the
// show goes on in real time from the phase's tick, on screen at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "tests/support/trace_reader.h"
#include "tests/support/window_program.h"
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
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    const auto launched = std::chrono::steady_clock::now();
    // With the sound device the machine has (or none): the start point is reached on the real clock.
    WindowProgram show(server, MODDEMO, {"--start-at=credits", std::string("--data=") + DEMO_DATA_DIR},
                       {"ASAN_OPTIONS=detect_leaks=0"});
    // The first frame of the phase in the trace, which is written line by line as the show runs.
    ASSERT_TRUE(show.wait_for_event("render", "", 1, 30)) << "no frame of the phase: " << show.err();
    std::printf("first frame of the credits turn in the trace %.2f s after the launch\n",
                seconds_since(launched));
    const WindowGeometry window = show.wait_for_window();
    ASSERT_GT(window.width, 0) << "no moddemo window";
    // The plane with its credits and the overlay line on black: three colours, not an empty window.
    Screenshot shot;
    wait_for_screen([&] { return take_screenshot(server.display(), shot) && colours_in(shot, window) >= 3; },
                    3);
    EXPECT_GE(colours_in(shot, window), 3u);
    ASSERT_TRUE(show.wait_for_event("render", "", 70)); // a second of frames
    show.press("space");
    EXPECT_EQ(show.wait_for_exit(30), 1);

    const std::vector<TraceLine> lines = show.trace();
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
}

} // namespace
