// Every way a run ends before its course is over ends through the one exit path: the status says
// how it ended, a message names the cause, and every output is complete (its sound as long as its
// frames) or absent. No way out aborts.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/terminal.h"
#include "tests/support/trace_reader.h"
#include "tests/support/wav_header.h"
#include "tests/support/window_program.h"

namespace {

namespace fs = std::filesystem;

const std::string BIN = DEMO_BIN_DIR;
const std::string DATA = "--data=" + std::string(DEMO_DATA_DIR);
constexpr double REFRESH_HZ = 25175000.0 / (800.0 * 449.0);

long frame_files(const std::string& dir) {
    long count = 0;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(dir, missing))
        if (entry.path().extension() == ".png" && fs::file_size(entry.path()) > 0) ++count;
    return count;
}

// A capture that is complete: whole frames, and a sound file exactly as long as they are.
void expect_complete_capture(const std::string& dir) {
    const long frames = frame_files(dir);
    EXPECT_GT(frames, 0) << dir;
    const long sound = wav_header_frames(dir + "/audio.wav");
    ASSERT_GT(sound, 0) << dir;
    EXPECT_NEAR(double(sound) / 48000.0, double(frames) / REFRESH_HZ, 1.0 / 48000.0) << dir;
}

void expect_trace_ends_with_status(const std::string& path, int status) {
    const std::vector<TraceLine> trace = read_trace(path);
    ASSERT_FALSE(trace.empty()) << path;
    EXPECT_EQ(trace.back().event, "exit");
    EXPECT_EQ(trace.back().detail, "status=" + std::to_string(status));
}

// The environment that lets a program start only `allowed` threads.
std::vector<std::string> threads_allowed(int allowed) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" + std::string(REFUSE_THREADS_LIBRARY),
            "DEMO_THREADS_ALLOWED=" + std::to_string(allowed),
            // the library comes first, before a sanitizer's runtime
            "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
}

// A headless capture of moddemo with two encoders: the encoders, the writer, the mixing thread and the
// decoding thread are the five threads it asks for, in that order.
ChildResult capture_moddemo(const std::string& dir, const std::vector<std::string>& environment) {
    return run_program(BIN + "/moddemo",
                       {"--headless", DATA, "--capture-threads=2", "--key-at=150", "--capture=" + dir + "/c",
                        "--trace=" + dir + "/trace"},
                       environment);
}

TEST(ThreadRefused, EachThreadOfACaptureFallsBackToTheSameFiles) {
    const std::string reference = make_temp_dir("threads-all");
    ASSERT_EQ(capture_moddemo(reference, {}).exit_status, 1);
    expect_complete_capture(reference + "/c");
    for (int allowed = 1; allowed <= 4; ++allowed) {
        const std::string dir = make_temp_dir("threads-some");
        const ChildResult result = capture_moddemo(dir, threads_allowed(allowed));
        EXPECT_EQ(result.exit_status, 1) << allowed << " threads: " << result.err;
        EXPECT_EQ(result.err, "") << allowed << " threads";
        expect_trace_ends_with_status(dir + "/trace", 1);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(reference + "/c"))
            names.push_back(entry.path().filename());
        EXPECT_EQ(frame_files(dir + "/c"), frame_files(reference + "/c")) << allowed << " threads";
        for (const std::string& name : names)
            ASSERT_TRUE(read_file(dir + "/c/" + name) == read_file(reference + "/c/" + name))
                << allowed << " threads: " << name << " differs";
        fs::remove_all(dir);
    }
    fs::remove_all(reference);
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

class ThreadRefusedAtStart : public ::testing::TestWithParam<RefusedCase> {};

// Without the one thread it cannot do without, the run does not start, and leaves no output.
TEST_P(ThreadRefusedAtStart, EndsWithAMessageAndStatusOne) {
    const std::string dir = make_temp_dir("threads-none");
    std::vector<std::string> arguments = {"--headless", DATA, "--trace=" + dir + "/trace"};
    for (const std::string& a : GetParam().arguments) arguments.push_back(a == "DIR" ? dir + "/c" : a);
    const ChildResult result = run_program(BIN + "/moddemo", arguments, threads_allowed(0));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, GetParam().message);
    EXPECT_FALSE(fs::exists(dir + "/c/audio.wav"));
    EXPECT_EQ(frame_files(dir + "/c"), 0);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Threads, ThreadRefusedAtStart,
    ::testing::Values(RefusedCase{"TheCapturesEncoders",
                                  {"--capture=DIR"},
                                  "cannot start a thread to write the capture's frames: Resource temporarily "
                                  "unavailable\n"},
                      RefusedCase{"TheRealClock",
                                  {"--clock=real"},
                                  "cannot start the clock's thread: Resource temporarily unavailable\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// The way a window's display goes away under a running capture.
struct LossCase {
    const char* name;
    void (*lose)(XvfbServer& server);
    std::string message;
};

class DisplayLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(DisplayLost, EndsTheRunWithItsOutputsFinishedAndStatusOne) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, true)) GTEST_SKIP() << why;
    const std::string dir = make_temp_dir("display-lost");
    WindowProgram program(server, BIN + "/moddemo", {DATA, "--capture=" + dir + "/c"});
    ASSERT_TRUE(program.wait_for_event("phase", "name=scroller")); // the show runs
    GetParam().lose(server);
    EXPECT_EQ(program.wait_for_exit(), 1) << program.err();
    EXPECT_NE(program.err().find(GetParam().message), std::string::npos) << program.err();
    EXPECT_EQ(program.err().find("X Error"), std::string::npos) << program.err(); // Xlib's own report
    expect_trace_ends_with_status(program.trace_path(), 1);
    expect_complete_capture(dir + "/c");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Window, DisplayLost,
                         ::testing::Values(LossCase{"TheXServerEnds",
                                                    [](XvfbServer& server) { server.stop(); },
                                                    "lost the display :"},
                                           LossCase{"TheWindowIsDestroyed",
                                                    [](XvfbServer& server) {
                                                        x_command(
                                                            server.display(),
                                                            "xdotool search --name '^moddemo$' windowclose");
                                                    },
                                                    "lost the display: the window was destroyed"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The programs whose sound outlives a full disk: the mixing thread is joined on the way out.
class OutputFull : public ::testing::TestWithParam<const char*> {};

TEST_P(OutputFull, TheSoundFileOnAFullDiskEndsWithAMessageAndStatusOne) {
    const std::string dir = make_temp_dir("small-disk");
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    }
    const std::string program = GetParam();
    const std::vector<std::string> own =
        program == "modplay" ? std::vector<std::string>{std::string(DEMO_DATA_DIR) + "/gripnel.s3m"}
                             : std::vector<std::string>{};
    std::vector<std::string> arguments = {"--headless", DATA, "--wav=" + dir + "/out.wav"};
    arguments.insert(arguments.end(), own.begin(), own.end());
    const ChildResult result = run_program(BIN + "/" + program, arguments);
    EXPECT_EQ(result.exit_status, 1) << result.err;
    EXPECT_EQ(result.err, "cannot write the sound file " + dir + "/out.wav: No space left on device\n");
    umount2(dir.c_str(), MNT_DETACH);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputFull, ::testing::Values("modplay", "s3mdemo"),
                         [](const auto& p) { return std::string(p.param); });

// Waits up to 60 s for the file to hold `text`.
bool wait_for_text(const std::string& path, const std::string& text) {
    for (int i = 0; i < 6000; ++i) {
        if (read_file(path).find(text) != std::string::npos) return true;
        usleep(10000);
    }
    return false;
}

// A signal ends a headless run with 128 + its number at whatever stage it comes: the run-up to a
// start point, the set-up menu's question, the closing text's hold. No message says more, and the
// outputs are finished.
struct StageCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    // What the run writes before the signal, in its standard output or (trace=true) its trace.
    const char* wait_for;
    bool in_trace;
};

class SignalAtStage : public ::testing::TestWithParam<std::tuple<StageCase, int>> {};

TEST_P(SignalAtStage, EndsWithTheSignalsStatusAndFinishedOutputs) {
    const auto& [stage, signal_number] = GetParam();
    const std::string dir = make_temp_dir("signal-stage");
    std::vector<std::string> arguments = {"--headless", DATA, "--capture=" + dir + "/c",
                                          "--trace=" + dir + "/trace"};
    arguments.insert(arguments.end(), stage.arguments.begin(), stage.arguments.end());
    const TerminalProgram run = start_on_terminal(BIN + "/" + stage.program, arguments, "");
    ASSERT_GT(run.pid, 0);
    const std::string written = stage.in_trace ? dir + "/trace" : run.out_path;
    ASSERT_TRUE(wait_for_text(written, stage.wait_for)) << read_file(written);
    kill(run.pid, signal_number);
    const ChildResult result = subprocess_detail::wait_child(run.pid, run.out_path, run.err_path);
    close(run.terminal);
    EXPECT_EQ(result.exit_status, 128 + signal_number) << result.err;
    EXPECT_EQ(result.err, "");
    const long sound = wav_header_frames(dir + "/c/audio.wav");
    EXPECT_GE(sound, 0);
    EXPECT_NEAR(double(sound) / 48000.0, double(frame_files(dir + "/c")) / REFRESH_HZ, 1.0 / 48000.0);
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    if (!trace.empty()) { // a run-up writes no line
        EXPECT_EQ(trace.back().detail, "status=" + std::to_string(128 + signal_number));
    }
    fs::remove_all(dir);
}

const StageCase STAGES[] = {
    // Refresh 10^12 is far: the quiet run-up lasts until the signal.
    // The trace's header is written once the signals are caught; a run-up writes nothing after it.
    {"RunUp", "testpattern", {"--start-at=1000000000000", "100000000"}, "tick\tevent", true},
    {"SetUpMenu", "s3mdemo", {"-c"}, "Choose 1-4", false},
    // The pattern's closing text is held five seconds (in a capture, in any clock).
    {"ClosingHold", "testpattern", {"--clock=real", "0.1"}, "mode=3", true},
};

INSTANTIATE_TEST_SUITE_P(Headless, SignalAtStage,
                         ::testing::Combine(::testing::ValuesIn(STAGES), ::testing::Values(SIGINT, SIGTERM)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) +
                                    sigabbrev_np(std::get<1>(p.param));
                         });

class WindowSignal : public ::testing::TestWithParam<int> {};

// In a window every signal that asks the program to end is the window's close: the show ends as after
// a key, with its outputs finished.
TEST_P(WindowSignal, EndsTheShowAsTheWindowsClose) {
    XvfbServer server;
    if (const char* why = window_test_unavailable(server, false)) GTEST_SKIP() << why;
    const std::string dir = make_temp_dir("window-signal");
    WindowProgram program(server, BIN + "/moddemo", {DATA, "--capture=" + dir + "/c"});
    ASSERT_TRUE(program.wait_for_event("phase", "name=scroller"));
    program.signal(GetParam());
    EXPECT_EQ(program.wait_for_exit(), 1) << program.err();
    expect_trace_ends_with_status(program.trace_path(), 1);
    EXPECT_FALSE(trace_events(program.trace(), "key").empty());
    expect_complete_capture(dir + "/c");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

} // namespace
