// End to end: the test pattern through the platform layer, headless with the virtual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"

namespace {

const std::string TESTPATTERN = std::string(DEMO_BIN_DIR) + "/testpattern";

// The grid of the pattern: colour c fills the cell at column c % 16, row c / 16 (12-pixel cells).
int cell_x(int colour) {
    return 64 + (colour % 16) * 12 + 5;
}
int cell_y(int colour) {
    return 4 + (colour / 16) * 12 + 5;
}

class TestPatternRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = make_temp_dir("testpattern");
        first = run_program(TESTPATTERN,
                            {"--headless", "--capture=" + dir + "/a", "--trace=" + dir + "/trace", "1"});
        second = run_program(TESTPATTERN, {"--headless", "--capture=" + dir + "/b", "1"});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string dir;
    static ChildResult first, second;
};
std::string TestPatternRun::dir;
ChildResult TestPatternRun::first, TestPatternRun::second;

TEST_F(TestPatternRun, EndsNormallyInTextMode) {
    EXPECT_EQ(first.exit_status, 0) << first.err;
    EXPECT_EQ(first.out, "Test pattern done.\n");
    const std::string trace = read_file(dir + "/trace");
    EXPECT_EQ(trace.substr(0, trace.find('\n')), "tick\tevent\tdetail");
    EXPECT_NE(trace.find("0\tmode\tmode=13h\n"), std::string::npos);
    // 126 uploads of two retraces each, starting after the first refresh, then a one-second hold;
    // the capture then holds the closing text for five seconds, as a window does.
    EXPECT_NE(trace.find("252\tpalette\tsource=upload\n"), std::string::npos);
    EXPECT_NE(trace.find("322\tmode\tmode=3\n707\texit\tstatus=0\n"), std::string::npos);
}

TEST_F(TestPatternRun, FramesShowVideoMemoryInTheDacColours) {
    IndexedPicture frame;
    ASSERT_TRUE(read_indexed_png(dir + "/a/frame-000000.png", frame));
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    ASSERT_EQ(frame.palette.size(), 768u);
    for (int colour = 0; colour < 256; ++colour) EXPECT_EQ(frame.at(cell_x(colour), cell_y(colour)), colour);
    // 6-bit DAC values widened as (v << 2) | (v >> 4): 63 -> 255, 0 -> 0, 21 -> 85.
    const uint8_t* white = &frame.palette[3 * 255];
    EXPECT_EQ(white[0], 255);
    EXPECT_EQ(white[1], 255);
    EXPECT_EQ(frame.palette[3 * 1], 255); // colour 1: pure red
    EXPECT_EQ(frame.palette[3 * 1 + 1], 0);
    EXPECT_EQ(frame.palette[3 * 245], 85); // grey ramp entry 245 = 21

    IndexedPicture faded;
    ASSERT_TRUE(read_indexed_png(dir + "/a/frame-000127.png", faded)); // the dusk palette, half way
    EXPECT_EQ(faded.pixels, frame.pixels);
    EXPECT_NE(faded.palette, frame.palette);

    IndexedPicture text;
    ASSERT_TRUE(read_indexed_png(dir + "/a/frame-000323.png", text)); // text mode: 80 x 25 cells of 8 x 16
    EXPECT_EQ(text.width, 640);
    EXPECT_EQ(text.height, 400);
}

TEST_F(TestPatternRun, TwoRunsGiveIdenticalFiles) {
    ASSERT_EQ(second.exit_status, 0);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/a")) {
        const std::string name = entry.path().filename();
        ASSERT_EQ(read_file(entry.path()), read_file(dir + "/b/" + name)) << name;
        ++files;
    }
    EXPECT_EQ(files, 709u); // refreshes 0 .. 707 and audio.wav
}

// The pattern has no music: its sound file is silence as long as the run (many pieces of zeros at
// the end), and the header gives that length.
TEST_F(TestPatternRun, TheSoundFileIsSilenceAsLongAsTheRun) {
    const std::string wav = read_file(dir + "/a/audio.wav");
    ASSERT_GT(wav.size(), 44u);
    const auto le32 = [&](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | uint8_t(wav[at + size_t(i)]);
        return value;
    };
    EXPECT_EQ(le32(4), wav.size() - 8);
    EXPECT_EQ(le32(40), wav.size() - 44);
    // 48 kHz, 16-bit stereo, for refreshes 0 .. 707
    const double seconds = double(wav.size() - 44) / (48000.0 * 4.0);
    EXPECT_NEAR(seconds, 708 / REFRESH_HZ, 2 / REFRESH_HZ);
    EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos);
}

TEST(TestPatternOptions, HelpAndBadOptions) {
    const ChildResult help = run_program(TESTPATTERN, {"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_NE(help.out.find("usage: testpattern [HOLD_SECONDS]"), std::string::npos);
    const ChildResult bad = run_program(TESTPATTERN, {"--headless", "--speed=3"});
    EXPECT_EQ(bad.exit_status, 1);
    EXPECT_NE(bad.err.find("unknown option --speed=3"), std::string::npos);
    const ChildResult no_data = run_program(TESTPATTERN, {"--headless", "--data=/nonexistent/folder"});
    EXPECT_EQ(no_data.exit_status, 1);
    EXPECT_NE(no_data.err.find("/nonexistent/folder"), std::string::npos);
}

TEST(TestPatternOptions, NoDisplayIsAClearError) {
    const ChildResult result =
        run_program(TESTPATTERN, {"1"}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
}

TEST(TestPatternOptions, AScriptedKeyEndsTheHold) {
    const std::string dir = make_temp_dir("testpattern-key");
    const ChildResult result =
        run_program(TESTPATTERN, {"--headless", "--key-at=300", "--trace=" + dir + "/t", "0"});
    EXPECT_EQ(result.exit_status, 0);
    const std::string trace = read_file(dir + "/t");
    EXPECT_NE(trace.find("300\tkey\t"), std::string::npos) << trace;
    EXPECT_NE(trace.find("335\texit\tstatus=0"), std::string::npos) << trace;
    std::filesystem::remove_all(dir);
}

// A hold that is not a plain number of seconds in range gives the usage.
TEST(TestPatternOptions, ABadHoldGivesTheUsage) {
    const std::vector<std::vector<std::string>> argument_lists = {
        {"200000000000000000"}, // far past the range: once converted to an integer unchecked
        {"1000000001"},
        {"abc"},
        {"-1"},
        {"+1"},
        {"1e3"},
        {" 1"},
        {""},
        {"1.2.3"},
        {"."},
        {"nan"},
        {"inf"},
        {"0x10"},
        {"1 "},
        {"1", "2"},
        {"0"}, // holds until a key, and no key can come headless without --key-at
    };
    for (std::vector<std::string> arguments : argument_lists) {
        const std::string shown = arguments.front();
        arguments.insert(arguments.begin(), "--headless");
        const ChildResult result = run_program(TESTPATTERN, arguments);
        EXPECT_EQ(result.exit_status, 1) << shown;
        EXPECT_NE(result.err.find("usage: testpattern [HOLD_SECONDS]"), std::string::npos) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
}

TEST(TestPatternOptions, AFractionalHoldEndsAtItsRefresh) {
    const std::string dir = make_temp_dir("testpattern-hold");
    const ChildResult result = run_program(TESTPATTERN, {"--headless", "--trace=" + dir + "/t", "0.5"});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    const std::string trace = read_file(dir + "/t");
    // The fades end at refresh 252; half a second is 35 refreshes; the text screen shows for 35.
    EXPECT_NE(trace.find("287\tmode\tmode=3\n322\texit\tstatus=0"), std::string::npos) << trace;
    std::filesystem::remove_all(dir);
}

// Holds of many years in virtual time: with no timer and no capture to serve, the run jumps to the
// hold's end and finishes at once (the timeout is only there to turn a hang into a failure).
TEST(TestPatternOptions, HoldsOfYearsEndAtOnceInVirtualTime) {
    const int64_t fades_end = 252;
    const int64_t billion_seconds = int64_t(std::llround(1e9 * REFRESH_HZ));
    struct Case {
        std::vector<std::string> arguments;
        int64_t text_mode_tick; // -1: not checked
    };
    const std::vector<Case> cases = {
        {{"1000000000"}, fades_end + billion_seconds},
        {{"--key-at=1000000000000", "0"}, 1000000000000},
        {{"--key-at=1000000000000", "1000000000"}, fades_end + billion_seconds},
        {{"--machine-fps=0.0001", "1"}, -1},
    };
    const std::string dir = make_temp_dir("testpattern-long");
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"120", TESTPATTERN, "--headless", "--trace=" + dir + "/t"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const std::string shown = c.arguments.front();
        const ChildResult result = run_program("/usr/bin/timeout", arguments);
        ASSERT_EQ(result.exit_status, 0) << shown << " " << result.err;
        EXPECT_EQ(result.out, "Test pattern done.\n") << shown;
        if (c.text_mode_tick < 0) continue;
        const std::string trace = read_file(dir + "/t");
        const std::string end = std::to_string(c.text_mode_tick) + "\tmode\tmode=3\n" +
                                std::to_string(c.text_mode_tick + 35) + "\texit\tstatus=0\n";
        EXPECT_NE(trace.find(end), std::string::npos) << shown << "\n" << trace;
    }
    std::filesystem::remove_all(dir);
}

// Headless in real time the hold is a long wait with nothing to show; it still looks for stop
// requests now and then, so a signal ends the run through its exit path long before the hold's end.
TEST(TestPatternOptions, ASignalEndsARealTimeHoldSoon) {
    const auto start = std::chrono::steady_clock::now();
    const ChildResult result =
        run_program_then_signal(TESTPATTERN, {"--headless", "--clock=real", "20"}, SIGINT, 5000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result.exit_status, 130) << result.err;
    EXPECT_LT(seconds, 12.0);
}

} // namespace
