// The test pattern in a real SDL window on a private X server: the colours on the screen and the 4:3
// shape of the window.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"
#include "tests/support/xvfb.h"

namespace {

const std::string TESTPATTERN = std::string(DEMO_BIN_DIR) + "/testpattern";

TEST(Window, ShowsThePatternInItsColoursAtFourToThree) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string display_entry = "DISPLAY=" + server.display();
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(display_entry.c_str()));
        putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
        putenv(
            const_cast<char*>("ASAN_OPTIONS=detect_leaks=0")); // the X and D-Bus client libraries keep theirs
        execl(TESTPATTERN.c_str(), "testpattern", "--clock=real", "8", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The fade there and back takes 126 retraces (1.8 s, longer when a slow build misses retraces);
    // afterwards the pattern holds still.
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    // A loaded machine may need a moment more before the window is mapped.
    WindowGeometry window;
    Screenshot shot;
    bool taken = false;
    for (int attempt = 0; attempt < 5 && !(taken && window.width > 0); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        window = find_window(server.display(), "testpattern");
        taken = take_screenshot(server.display(), shot);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The largest whole scale that fits the 1280 x 1024 desktop: 4.
    ASSERT_EQ(window.width, 1280);
    ASSERT_EQ(window.height, 960);
    ASSERT_TRUE(taken);
    // Screen pixel (x, y) of 320 x 200 fills 4 x 4.8 window pixels.
    auto colour_at = [&](int x, int y) {
        return shot.at(window.x + int((x + 0.5) * 4), window.y + int((y + 0.5) * 4.8));
    };
    struct Sample {
        int colour;
        uint8_t r, g, b;
    };
    const Sample samples[] = {{1, 255, 0, 0}, {255, 255, 255, 255}, {245, 85, 85, 85}, {0, 0, 0, 0}};
    if (std::FILE* f = std::fopen("/tmp/window-test.ppm", "wb")) { // for a person looking into a failure
        std::fprintf(f, "P6 %d %d 255\n", shot.width, shot.height);
        std::fwrite(shot.rgb.data(), 1, shot.rgb.size(), f);
        std::fclose(f);
    }
    for (const Sample& s : samples) {
        const uint8_t* c = colour_at(64 + (s.colour % 16) * 12 + 5, 4 + (s.colour / 16) * 12 + 5);
        EXPECT_EQ(c[0], s.r) << s.colour;
        EXPECT_EQ(c[1], s.g) << s.colour;
        EXPECT_EQ(c[2], s.b) << s.colour;
    }
}

TEST(Window, AClosingTextStaysUpUntilAKey) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("window-closing-text");
    const std::string trace = dir + "/trace", trace_option = "--trace=" + trace;
    const std::string display_entry = "DISPLAY=" + server.display();
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(display_entry.c_str()));
        putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
        putenv(const_cast<char*>("ASAN_OPTIONS=detect_leaks=0"));
        execl(TESTPATTERN.c_str(), "testpattern", "--clock=real", trace_option.c_str(), "0.2",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The pattern ends in text mode with "Test pattern done." on the text screen.
    for (int i = 0; i < 300 && read_file(trace).find("mode=3") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NE(read_file(trace).find("mode=3"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0); // still up, showing the text
    const WindowGeometry window = find_window(server.display(), "testpattern");
    Screenshot shot;
    ASSERT_TRUE(take_screenshot(server.display(), shot));
    ASSERT_GT(window.width, 0);
    int lit = 0; // the light grey of the text on black
    for (int y = window.y; y < window.y + window.height / 8; ++y)
        for (int x = window.x; x < window.x + window.width; ++x) lit += shot.at(x, y)[0] == 170;
    EXPECT_GT(lit, 100);
    const std::string id = x_command(server.display(), "xdotool search --name '^testpattern$' | head -n 1");
    x_command(server.display(), "xdotool windowfocus --sync " + id + " key space");
    EXPECT_EQ(wait_for_exit(child, 4), 0); // well before the hold would have ended
    std::filesystem::remove_all(dir);
}

pid_t start_in_window(const std::string& display, const std::vector<std::string>& arguments) {
    const std::string display_entry = "DISPLAY=" + display;
    std::vector<char*> argv{const_cast<char*>(TESTPATTERN.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(display_entry.c_str()));
        putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
        putenv(const_cast<char*>("ASAN_OPTIONS=detect_leaks=0"));
        execv(TESTPATTERN.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alt+P in the middle of the fades, two seconds, Alt+P: the machine stood still meanwhile, so every
// event of the run falls where it falls without a pause (on an idle machine the two traces are the
// same to the byte), and the hotkey is no key.
TEST(Window, AltPPausesTheMachineAndTheRunGoesOnAsIfNoPauseHappened) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not available";
    const std::string dir = make_temp_dir("window-pause");
    const auto unpaused_start = std::chrono::steady_clock::now();
    const pid_t unpaused =
        start_in_window(server.display(), {"--clock=real", "--trace=" + dir + "/a", "0.2"});
    ASSERT_EQ(wait_for_exit(unpaused, 30), 0);
    const double unpaused_seconds = seconds_since(unpaused_start);

    const auto paused_start = std::chrono::steady_clock::now();
    const pid_t paused = start_in_window(server.display(), {"--clock=real", "--trace=" + dir + "/b", "0.2"});
    const std::string id =
        x_command(server.display(), "xdotool search --sync --name '^testpattern$' | head -n 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    x_command(server.display(), "xdotool windowfocus --sync " + id + " key alt+p");
    // The machine stands still: after the refresh in flight when the key came, the fades trace nothing
    // more for the rest of the pause (a busy machine may slow the start of a run, never this).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string trace_early_in_pause = read_file(dir + "/b");
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    EXPECT_EQ(read_file(dir + "/b"), trace_early_in_pause);
    EXPECT_EQ(waitpid(paused, nullptr, WNOHANG), 0); // still paused, not ended
    x_command(server.display(), "xdotool key alt+p");
    EXPECT_EQ(wait_for_exit(paused, 30), 0);
    EXPECT_GT(seconds_since(paused_start), unpaused_seconds + 0.5);

    // The same events in the same order, each as many refreshes after the one before as without the
    // pause. A real-time run on a busy machine may wake a few refreshes late here and there; a pause
    // counted as machine time would put 140 more into one of the gaps.
    const std::vector<TraceLine> expected = read_trace(dir + "/a"), seen = read_trace(dir + "/b");
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].event + " " + seen[i].detail, expected[i].event + " " + expected[i].detail) << i;
        if (i == 0) continue;
        const long seen_gap = seen[i].tick - seen[i - 1].tick;
        const long expected_gap = expected[i].tick - expected[i - 1].tick;
        EXPECT_LE(std::labs(seen_gap - expected_gap), 35) << i;
    }
    EXPECT_TRUE(trace_events(seen, "key").empty());
    std::filesystem::remove_all(dir);
}

} // namespace
