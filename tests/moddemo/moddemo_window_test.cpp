// moddemo in a real SDL window on a private X server, on the real clock: the show starts, and a key
// pressed in its window ends it with exit status 1.
#include <gtest/gtest.h>

#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/window_program.h"

namespace {

TEST(ModdemoWindow, AKeyInTheWindowEndsTheShowWithStatusOne) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram show(server, MODDEMO, {"--clock=real", std::string("--data=") + DEMO_DATA_DIR});
    ASSERT_GT(show.wait_for_window().width, 0) << "no moddemo window: " << show.err();
    ASSERT_TRUE(show.wait_for_event("scroller", "", 20)) << show.err(); // well into the scroller
    show.press("space");
    EXPECT_EQ(show.wait_for_exit(30), 1);
    const std::vector<TraceLine> lines = show.trace();
    EXPECT_FALSE(trace_events(lines, "key").empty());
    const std::vector<TraceLine> modes = trace_events(lines, "mode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().value("mode"), "3");
}

} // namespace
