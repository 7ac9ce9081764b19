// The test pattern in a real SDL window on a private X server: the colours on the screen and the 4:3
// shape of the window, the closing text held until a key, and Alt+P's pause.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"
#include "tests/support/window_program.h"
#include "tests/support/xvfb.h"

namespace {

const std::string TESTPATTERN = std::string(DEMO_BIN_DIR) + "/testpattern";
// The fade there and back: one palette upload a step. After the last the pattern holds still.
constexpr size_t FADE_UPLOADS = 126;

struct Sample {
    int colour;
    uint8_t r, g, b;
};
const Sample SAMPLES[] = {{1, 255, 0, 0}, {255, 255, 255, 255}, {245, 85, 85, 85}, {0, 0, 0, 0}};

// Screen pixel (x, y) of 320 x 200 fills 4 x 4.8 pixels of a 1280 x 960 window.
const uint8_t* colour_at(const Screenshot& shot, const WindowGeometry& window, int x, int y) {
    return shot.at(window.x + int((x + 0.5) * 4), window.y + int((y + 0.5) * 4.8));
}
const uint8_t* cell_colour(const Screenshot& shot, const WindowGeometry& window, int colour) {
    return colour_at(shot, window, 64 + (colour % 16) * 12 + 5, 4 + (colour / 16) * 12 + 5);
}
bool shows_samples(const Screenshot& shot, const WindowGeometry& window) {
    for (const Sample& s : SAMPLES) {
        const uint8_t* c = cell_colour(shot, window, s.colour);
        if (c[0] != s.r || c[1] != s.g || c[2] != s.b) return false;
    }
    return true;
}

TEST(Window, ShowsThePatternInItsColoursAtFourToThree) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, false)) GTEST_SKIP() << why;
    WindowProgram pattern(server, TESTPATTERN, {"--clock=real", "8"});
    ASSERT_TRUE(pattern.wait_for_event("palette", "source=upload", FADE_UPLOADS)) << pattern.err();
    const WindowGeometry window = pattern.wait_for_window();
    // The largest whole scale that fits the 1280 x 1024 desktop: 4.
    ASSERT_EQ(window.width, 1280);
    ASSERT_EQ(window.height, 960);
    Screenshot shot;
    wait_for_screen([&] { return take_screenshot(server.display(), shot) && shows_samples(shot, window); });
    ASSERT_GT(shot.width, 0);
    if (std::FILE* f = std::fopen("/tmp/window-test.ppm", "wb")) { // for a person looking into a failure
        std::fprintf(f, "P6 %d %d 255\n", shot.width, shot.height);
        std::fwrite(shot.rgb.data(), 1, shot.rgb.size(), f);
        std::fclose(f);
    }
    for (const Sample& s : SAMPLES) {
        const uint8_t* c = cell_colour(shot, window, s.colour);
        EXPECT_EQ(c[0], s.r) << s.colour;
        EXPECT_EQ(c[1], s.g) << s.colour;
        EXPECT_EQ(c[2], s.b) << s.colour;
    }
    pattern.stop();
}

// The light grey of the text on black, in the window's top eighth.
int lit_text_pixels(const Screenshot& shot, const WindowGeometry& window) {
    int lit = 0;
    for (int y = window.y; y < window.y + window.height / 8; ++y)
        for (int x = window.x; x < window.x + window.width; ++x) lit += shot.at(x, y)[0] == 170;
    return lit;
}

TEST(Window, AClosingTextStaysUpUntilAKey) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram pattern(server, TESTPATTERN, {"--clock=real", "0.2"});
    // The pattern ends in text mode with "Test pattern done." on the text screen, shows it for half a
    // second and returns; the window holds the text up to 5 s more, until a key.
    ASSERT_TRUE(pattern.wait_for_event("mode", "mode=3")) << pattern.err();
    EXPECT_TRUE(pattern.stays_running_for(1000)); // past the program's own half second
    const WindowGeometry window = pattern.wait_for_window();
    ASSERT_GT(window.width, 0);
    Screenshot shot;
    wait_for_screen(
        [&] { return take_screenshot(server.display(), shot) && lit_text_pixels(shot, window) > 100; });
    EXPECT_GT(lit_text_pixels(shot, window), 100);
    pattern.press("space");
    EXPECT_EQ(pattern.wait_for_exit(4), 0); // well before the hold would have ended
}

// Alt+P in the middle of the fades, two seconds, Alt+P: the machine stood still meanwhile, so every
// event of the run falls where it falls without a pause (on an idle machine the two traces are the
// same to the byte), and the hotkey is no key. The run without a pause goes on at the same time on a
// server of its own, where the keys for the other window do not reach it.
TEST(Window, AltPPausesTheMachineAndTheRunGoesOnAsIfNoPauseHappened) {
    XvfbServer server, unpaused_server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    if (const char* why = window_test_unavailable(unpaused_server, true)) GTEST_SKIP() << why;
    const auto unpaused_start = std::chrono::steady_clock::now();
    WindowProgram unpaused(unpaused_server, TESTPATTERN, {"--clock=real", "0.2"});
    int unpaused_status = -1;
    double unpaused_seconds = 0;
    std::jthread unpaused_end([&] { // joined before the checks, and on an early return
        unpaused_status = unpaused.wait_for_exit(30);
        unpaused_seconds = seconds_since(unpaused_start);
    });

    const auto paused_start = std::chrono::steady_clock::now();
    WindowProgram paused(server, TESTPATTERN, {"--clock=real", "0.2"});
    ASSERT_TRUE(paused.wait_for_event("palette", "source=upload", FADE_UPLOADS / 4)); // inside the fades
    paused.press("alt+p");
    // The machine stands still: after the refresh in flight when the key came, the fades trace nothing
    // more for the rest of the pause.
    EXPECT_TRUE(paused.stays_running_for(300));
    const std::vector<TraceLine> early_in_pause = paused.trace();
    EXPECT_TRUE(paused.stays_running_for(1700)); // still paused, not ended
    EXPECT_EQ(paused.trace().size(), early_in_pause.size());
    paused.press("alt+p");
    EXPECT_EQ(paused.wait_for_exit(30), 0);
    unpaused_end.join();
    ASSERT_EQ(unpaused_status, 0);
    EXPECT_GT(seconds_since(paused_start), unpaused_seconds + 0.5);

    // The same events in the same order, each as many refreshes after the one before as without the
    // pause. A real-time run on a busy machine may wake a few refreshes late here and there; a pause
    // counted as machine time would put 140 more into one of the gaps.
    const std::vector<TraceLine> expected = unpaused.trace(), seen = paused.trace();
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].event + " " + seen[i].detail, expected[i].event + " " + expected[i].detail) << i;
        if (i == 0) continue;
        const long seen_gap = seen[i].tick - seen[i - 1].tick;
        const long expected_gap = expected[i].tick - expected[i - 1].tick;
        EXPECT_LE(std::labs(seen_gap - expected_gap), 35) << i;
    }
    EXPECT_TRUE(trace_events(seen, "key").empty());
}

} // namespace
