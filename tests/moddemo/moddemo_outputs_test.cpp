// The run's outputs tell the truth however the run ends: a signal, a full disk, a FIFO nobody reads,
// a folder that holds an old capture. The sound files say how much sound they hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/wav_header.h"

namespace {

namespace fs = std::filesystem;

// Needed by the tests that start the program through run_program, run_program_then_signal or
// popen, which take a plain argument list or command. The tests that go through run_moddemo pass
// the data folder as a separate parameter instead.
const std::string DATA = "--data=" + std::string(DEMO_DATA_DIR);

struct FolderFrames {
    long count = 0;
    long empty = 0;
};
// Counts by extension, so audio.wav in the same folder is left out; an empty frame counts in both
// fields. The folder must exist, as directory_iterator throws otherwise.
FolderFrames frames_in(const std::string& dir) {
    FolderFrames f;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") {
            ++f.count;
            if (fs::file_size(entry.path()) == 0) ++f.empty;
        }
    return f;
}

// The parameter is the signal number, from which the test also derives the expected status.
class InterruptedCapture : public ::testing::TestWithParam<int> {};

// Ends through the exit path, with whole frames and a readable WAV.
TEST_P(InterruptedCapture, EndsWithWholeFramesAndAReadableWav) {
    const std::string dir = make_temp_dir("interrupted");
    // The trace sits beside the capture folder c, not inside it. The real clock keeps the show
    // running in wall time, so the signal lands partway through it.
    const ChildResult result = run_program_then_signal(
        MODDEMO, {"--headless", "--clock=real", DATA, "--capture=" + dir + "/c", "--trace=" + dir + "/trace"},
        GetParam(), 1000);
    EXPECT_EQ(result.exit_status, 128 + GetParam()) << result.err;
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    ASSERT_FALSE(trace.empty());
    // A process killed by the signal's default action could not write this line, so it shows that
    // the program handled the signal and left by its own exit path. SIGTERM is 15, so the line
    // reads status=143.
    EXPECT_EQ(trace.back().detail, "status=" + std::to_string(128 + GetParam()));
    const FolderFrames frames = frames_in(dir + "/c");
    EXPECT_GT(frames.count, 50);
    EXPECT_EQ(frames.empty, 0);
    const long wav_frames = wav_header_frames(dir + "/c/audio.wav");
    ASSERT_GT(wav_frames, 0);
    // Converts sound to refreshes: 48000 sample frames are one second, which must match REFRESH_HZ
    // pictures, give or take one.
    EXPECT_NEAR(double(wav_frames) / 48000.0 * REFRESH_HZ, double(frames.count), 1.0);
    fs::remove_all(dir);
}

// sigabbrev_np gives the name without its prefix, such as INT for SIGINT, which suits a test name
// because it holds only letters.
INSTANTIATE_TEST_SUITE_P(Signals, InterruptedCapture, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

TEST(Interrupted, AHeadlessRunWithoutCaptureEndsThroughTheExitPathToo) {
    const std::string dir = make_temp_dir("interrupted");
    const ChildResult result = run_program_then_signal(
        MODDEMO, {"--headless", "--clock=real", DATA, "--trace=" + dir + "/trace"}, SIGINT, 500);
    EXPECT_EQ(result.exit_status, 130) << result.err;
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().detail, "status=130");
    fs::remove_all(dir);
}

TEST(FullDisk, ACaptureOnAOneMegabyteFilesystemEndsWithAMessageAndStatusOne) {
    const std::string dir = make_temp_dir("small-disk");
    // GTEST_SKIP returns from the test, so the folder has to be removed before it.
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    }
    const ChildResult result = run_moddemo({"--capture=" + dir + "/c"}).result;
    EXPECT_EQ(result.exit_status, 1);
    // A frame or the sound, whichever meets the full disk first, names its file.
    const bool names_frame = result.err.rfind("cannot write the capture frame " + dir + "/c/frame-", 0) == 0;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test; the
    // frame number or the reason may follow.
    const bool names_sound = result.err.rfind("cannot write the sound file " + dir + "/c/audio.wav", 0) == 0;
    EXPECT_TRUE(names_frame || names_sound) << result.err;
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    // The frame that met the full disk must not stay behind as a file of zero bytes.
    EXPECT_EQ(frames_in(dir + "/c").empty, 0);
    // Unmounting comes first because a mount point cannot be removed. The checks above use EXPECT,
    // which does not return on failure, so a failed one still reaches this cleanup.
    umount2(dir.c_str(), MNT_DETACH);
    fs::remove_all(dir);
}

// Outputs that cannot be written end the run at once with a message that names them.
struct UnwritableCase {
    const char* name;
    // Both members are functions of the folder because its name is known only once the test has
    // made it. The lambdas capture nothing and so convert to plain function pointers.
    std::vector<std::string> (*arguments)(const std::string& dir);
    std::string (*message)(const std::string& dir);
};

// Writing to /dev/full fails with "No space left on device", which gives a full disk without a
// mount. Each message is compared with the whole error output, including its newline.
const UnwritableCase UNWRITABLE_CASES[] = {
    {"TraceOnAFullDevice", [](const std::string&) { return std::vector<std::string>{"--trace=/dev/full"}; },
     [](const std::string&) {
         return std::string("cannot write the trace file /dev/full: No space left on device\n");
     }},
    {"WavOnAFullDevice", [](const std::string&) { return std::vector<std::string>{"--wav=/dev/full"}; },
     [](const std::string&) {
         return std::string("cannot write the sound file /dev/full: No space left on device\n");
     }},
    {"TraceIntoAFifoWithNoReader",
     [](const std::string& dir) { return std::vector<std::string>{"--trace=" + dir + "/fifo"}; },
     [](const std::string& dir) {
         return "cannot write the trace file " + dir + "/fifo: it is a FIFO that no process reads\n";
     }},
    {"WavIntoAFifoWithNoReader",
     [](const std::string& dir) { return std::vector<std::string>{"--wav=" + dir + "/fifo"}; },
     [](const std::string& dir) {
         return "cannot write the sound file " + dir + "/fifo: it is a FIFO that no process reads\n";
     }},
    {"CaptureFolderThatHoldsASoundFile",
     [](const std::string& dir) { return std::vector<std::string>{"--capture=" + dir}; },
     [](const std::string& dir) {
         return "the capture folder " + dir +
                " already holds a sound file (audio.wav); name a new or empty folder, or remove them\n";
     }},
};

class UnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

// Ends the run with a message and status 1.
TEST_P(UnwritableOutput, StopsTheRun) {
    const std::string dir = make_temp_dir("unwritable");
    // Both FIFOs are made for every case. Nothing reads them, so an ordinary blocking open for
    // writing would hang the run instead of ending it with a message.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir + "/audio.wav").c_str(), 0600), 0);
    std::vector<std::string> arguments{"--headless", DATA};
    for (const std::string& a : GetParam().arguments(dir)) arguments.push_back(a);
    const ChildResult result = run_program(MODDEMO, arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, GetParam().message(dir));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Outputs, UnwritableOutput, ::testing::ValuesIn(UNWRITABLE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OldCapture, AFolderThatHoldsFramesIsRefusedAndKeepsThem) {
    const std::string dir = make_temp_dir("old-capture");
    // Number 42 rather than 0 shows that a frame is refused even when it is not the first name a
    // capture would write.
    write_file(dir + "/frame-000042.png", "old");
    const ChildResult result = run_moddemo({"--capture=" + dir}).result;
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, "the capture folder " + dir +
                              " already holds frames (frame-000042.png); name a new or empty folder, or "
                              "remove them\n");
    EXPECT_EQ(read_file(dir + "/frame-000042.png"), "old");
    EXPECT_FALSE(fs::exists(dir + "/frame-000000.png"));
    fs::remove_all(dir);
}

TEST(TraceIntoAPipe, IsWrittenAsTheRunGoes) {
    const std::string command = MODDEMO + " --headless " + DATA + " --key-at=100 --trace=/dev/stdout";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    // Reads until the program closes its end of the pipe. The buffer has no terminator, so the
    // count is passed to append.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    // The header is 18 characters long: 4, 5 and 6 letters, two tabs and the newline.
    EXPECT_EQ(text.substr(0, 18), "tick\tevent\tdetail\n");
    EXPECT_NE(text.find("\texit\tstatus=1\n"), std::string::npos);
}

} // namespace
