// s3mdemo in an SDL window on a private X server: a key ends the show, and the closing logo is what the
// window's text screen shows last.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/s3mdemo/logo_screen.h"
#include "tests/s3mdemo/s3mdemo_fixture.h"
#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"
#include "tests/support/window_program.h"
#include "tests/support/xvfb.h"

namespace {

const std::string S3MDEMO = std::string(DEMO_BIN_DIR) + "/s3mdemo";

ChildResult run_in_window(const std::string& display, const std::string& dir,
                          const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"--data=" + dir, "--trace=" + dir + "/trace"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return run_program(S3MDEMO, arguments,
                       {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                        "ASAN_OPTIONS=detect_leaks=0"}); // the X client libraries keep their memory
}

TEST(S3mdemoWindow, KeyEndsTheShowWithStatusOne) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string dir = make_temp_dir("s3mdemo-window");
    write_s3mdemo_data(dir);
    // The start text stands for 200 refreshes; the key comes in the turn that follows.
    const ChildResult result = run_in_window(server.display(), dir, {"--clock=real", "--key-at=300"});
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(result.exit_status, 1) << result.err;
    EXPECT_FALSE(trace_events(trace, "render").empty());
    EXPECT_EQ(trace_events(trace, "key").size(), 1u);
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace_events(trace, "mode").back().value("mode"), "3");
    EXPECT_EQ(trace.back().value("status"), "1");
}

// A capture in real time has the sound the device played, as long as its frames.
TEST(S3mdemoWindow, RealTimeCaptureHasThePlayedSoundAsLongAsItsFrames) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string dir = make_temp_dir("s3mdemo-window");
    write_s3mdemo_data(dir);
    const std::string capture = dir + "/capture";
    const ChildResult result =
        run_in_window(server.display(), dir, {"--clock=real", "--key-at=300", "--capture=" + capture});
    EXPECT_EQ(result.exit_status, 1) << result.err;
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    ASSERT_FALSE(trace_events(trace, "sound_device").empty());
    EXPECT_EQ(trace_events(trace, "sound_device").back().value("kind"), "host");
    const long frames = last_capture_frame(capture) + 1;
    const WavFile wav = read_wav(capture + "/audio.wav");
    ASSERT_EQ(wav.rate, 48000);
    EXPECT_NEAR(double(wav.frames()) / wav.rate * REFRESH_HZ, double(frames), 1.0);
    EXPECT_GT(rms(wav, size_t(250 / REFRESH_HZ * wav.rate), size_t(300 / REFRESH_HZ * wav.rate)), 0.01);
    std::filesystem::remove_all(dir);
}

TEST(S3mdemoWindow, LastPictureOfAWholeShowIsTheLogo) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string dir = make_temp_dir("s3mdemo-window");
    write_s3mdemo_data(dir);
    const std::string capture = dir + "/capture";
    std::filesystem::create_directory(capture);
    // On the virtual clock the whole show takes seconds; the window shows what the capture records.
    const ChildResult result =
        run_in_window(server.display(), dir, {"--clock=virtual", "--machine-fps=0", "--capture=" + capture});
    EXPECT_EQ(result.exit_status, 1) << result.err;
    expect_logo_screen(capture_frame(capture, last_capture_frame(capture)));
    std::filesystem::remove_all(dir);
}

// Started without a terminal (from a launcher), the set-up menu asks on the window's text screen and
// takes its answers from the window's keys, each shown as typed.
TEST(S3mdemoWindow, TheSetUpMenuTakesItsAnswersFromTheWindow) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram program(server, S3MDEMO, {"--data=" + std::string(DEMO_DATA_DIR), "-c", "--key-at=300"});
    const auto asked = [&](size_t times) {
        return wait_for_screen(
            [&] {
                const std::string out = program.out();
                size_t seen = 0;
                for (size_t at = out.find("Choose 1-4"); at != std::string::npos;
                     at = out.find("Choose 1-4", at + 1))
                    ++seen;
                return seen >= times;
            },
            60);
    };
    ASSERT_TRUE(asked(1)) << program.out();
    program.press("3 Return"); // mono
    ASSERT_TRUE(asked(2)) << program.out();
    EXPECT_NE(program.out().find("Choose 1-4, or Enter to start: 3\n"), std::string::npos); // the echo
    program.press("Return");
    EXPECT_EQ(program.wait_for_exit(), 1) << program.err();
    EXPECT_NE(program.out().find("Sound: Default output, 48000 Hz, mono"), std::string::npos)
        << program.out();
}

// Escape (as the window's close) ends the menu's input: the settings stay, and the key is the show's,
// which it ends.
TEST(S3mdemoWindow, EscapeInTheSetUpMenuKeepsTheSettingsAndEndsTheShow) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    WindowProgram program(server, S3MDEMO, {"--data=" + std::string(DEMO_DATA_DIR), "-c"});
    ASSERT_TRUE(wait_for_screen([&] { return program.out().find("Choose 1-4") != std::string::npos; }, 60));
    program.press("Escape");
    EXPECT_EQ(program.wait_for_exit(), 1) << program.err();
    EXPECT_NE(program.out().find("Sound: Default output, 48000 Hz, stereo"), std::string::npos)
        << program.out();
    EXPECT_EQ(trace_events(program.trace(), "key").size(), 1u);
}

} // namespace
