// Outputs that cannot clobber or lie: one capture per folder, no file of the user's written over or
// through a link, no two outputs in one file, a reader that goes away is a failed write, a killed
// run leaves no broken frame, and a sound file never says less than it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"

namespace {

namespace fs = std::filesystem;

const std::string BIN = DEMO_BIN_DIR;
const std::string MODDEMO = BIN + "/moddemo";
const std::string DATA = "--data=" + std::string(DEMO_DATA_DIR);

ChildResult run_moddemo(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--headless", DATA, "--key-at=20"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return run_program(MODDEMO, all);
}

// A process number that no process has: a child's, once it has been waited for.
pid_t gone_process() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(CaptureLock, AFolderThatAnotherRunCapturesIntoIsRefused) {
    const std::string dir = make_temp_dir("locked");
    write_file(dir + "/.capture-lock", std::to_string(getpid()) + "\n"); // this test is the other run
    const ChildResult result = run_moddemo({"--capture=" + dir});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, "cannot capture into the folder " + dir + ": another run (process " +
                              std::to_string(getpid()) + ") writes into it; its lock is " + dir +
                              "/.capture-lock\n");
    EXPECT_FALSE(fs::exists(dir + "/audio.wav"));
    EXPECT_TRUE(fs::exists(dir + "/.capture-lock"));
    fs::remove_all(dir);
}

TEST(CaptureLock, ALockLeftByAKilledRunIsTakenOverAndGivenBack) {
    const std::string dir = make_temp_dir("left-lock");
    write_file(dir + "/.capture-lock", std::to_string(gone_process()) + "\n");
    const ChildResult result = run_moddemo({"--capture=" + dir});
    EXPECT_EQ(result.exit_status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(fs::exists(dir + "/frame-000000.png"));
    EXPECT_FALSE(fs::exists(dir + "/.capture-lock"));
    fs::remove_all(dir);
}

// An audio.wav already in the folder, as a file or as a link to one elsewhere, is kept as it is.
TEST(CaptureFolder, ASoundFileInItIsRefusedAndKeptAsALinkOrAFile) {
    for (const bool link : {false, true}) {
        const std::string dir = make_temp_dir("old-sound");
        const std::string users_file = dir + "/elsewhere";
        fs::create_directory(dir + "/c");
        if (link)
            fs::create_symlink(users_file, dir + "/c/audio.wav");
        else
            write_file(dir + "/c/audio.wav", "the user's");
        const ChildResult result = run_moddemo({"--capture=" + dir + "/c"});
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.err, "the capture folder " + dir +
                                  "/c already holds a sound file (audio.wav); name a new or empty folder, or "
                                  "remove them\n");
        EXPECT_FALSE(fs::exists(users_file));
        if (!link) {
            EXPECT_EQ(read_file(dir + "/c/audio.wav"), "the user's");
        }
        fs::remove_all(dir);
    }
}

struct SharedFileCase {
    const char* name;
    std::vector<std::string> outputs; // DIR stands for a fresh folder
    const char* message;              // nullptr: the run goes ahead
};

class TwoOutputs : public ::testing::TestWithParam<SharedFileCase> {};

TEST_P(TwoOutputs, NamingOneFileAreRefusedBeforeTheRun) {
    const std::string dir = make_temp_dir("two-outputs");
    write_file(dir + "/file", "the user's");
    fs::create_symlink(dir + "/file", dir + "/link");
    fs::create_hard_link(dir + "/file", dir + "/second-name");
    std::vector<std::string> arguments;
    for (std::string output : GetParam().outputs) {
        for (size_t at; (at = output.find("DIR")) != std::string::npos;) output.replace(at, 3, dir);
        arguments.push_back(output);
    }
    const ChildResult result = run_moddemo(arguments);
    if (!GetParam().message) {
        EXPECT_EQ(result.err, "");
    } else {
        std::string message = GetParam().message;
        for (size_t at; (at = message.find("DIR")) != std::string::npos;) message.replace(at, 3, dir);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(read_file(dir + "/file"), "the user's");
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, TwoOutputs,
    ::testing::Values(
        SharedFileCase{"TraceAndWav",
                       {"--trace=DIR/file", "--wav=DIR/file"},
                       "--trace and --wav name one file (DIR/file); give each output a file of its own\n"},
        SharedFileCase{"ANewFileByTwoPaths",
                       {"--trace=DIR/new", "--wav=DIR/./new"},
                       "--trace and --wav name one file (DIR/new); give each output a file of its own\n"},
        SharedFileCase{"TraceIntoTheCapturesSound",
                       {"--trace=DIR/c/audio.wav", "--capture=DIR/c"},
                       "--trace and --capture name one file (DIR/c/audio.wav); give each output a file of "
                       "its own\n"},
        SharedFileCase{"ALinkToTheOther",
                       {"--trace=DIR/file", "--wav=DIR/link"},
                       "--trace and --wav name one file (DIR/link); give each output a file of its own\n"},
        SharedFileCase{"ASecondName",
                       {"--trace=DIR/file", "--wav=DIR/second-name"},
                       "--trace and --wav name one file (DIR/second-name); give each output a file of its "
                       "own\n"},
        SharedFileCase{"TheNullDeviceTwice", {"--trace=/dev/null", "--wav=/dev/null"}, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

struct PipeCase {
    const char* name;
    const char* output;
    const char* message;
};

class ClosedPipe : public ::testing::TestWithParam<PipeCase> {};

// A reader that stops reading (head) fails the output's write: a message that names it, status 1, no
// death by SIGPIPE.
TEST_P(ClosedPipe, IsAFailedWrite) {
    const std::string command = MODDEMO + " --headless " + DATA + " " + GetParam().output +
                                " | head -c 100 > /dev/null; exit ${PIPESTATUS[0]}";
    const ChildResult result = run_program("/bin/bash", {"-c", command});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ClosedPipe,
                         ::testing::Values(PipeCase{"Trace", "--trace=/dev/stdout",
                                                    "cannot write the trace file /dev/stdout: Broken pipe\n"},
                                           PipeCase{
                                               "Wav", "--wav=/dev/stdout",
                                               "cannot write the sound file /dev/stdout: Broken pipe\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Killed at once, a capture leaves only whole frames under their names.
TEST(KilledCapture, LeavesNoBrokenFrame) {
    const std::string dir = make_temp_dir("killed");
    const std::string out = dir + "/out", err = dir + "/err";
    const pid_t child = subprocess_detail::start_program(
        MODDEMO, {"--headless", "--clock=real", DATA, "--capture=" + dir + "/c"}, {}, "", out, err);
    for (int i = 0; i < 600 && !fs::exists(dir + "/c/frame-000040.png"); ++i) usleep(10000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    int frames = 0;
    for (const auto& entry : fs::directory_iterator(dir + "/c")) {
        const std::string name = entry.path().filename();
        if (name.rfind("frame-", 0) != 0) continue;
        IndexedPicture picture;
        EXPECT_TRUE(read_indexed_png(entry.path(), picture)) << name;
        ++frames;
    }
    EXPECT_GT(frames, 40);
    fs::remove_all(dir);
}

// The sizes of a WAV file are 32-bit: a sound file stops at 4 GiB with a message, where its header
// could no longer say what it holds. (The null device takes the bytes at no cost and counts as a file
// that can seek.)
TEST(LongSound, StopsAtTheLimitOfAWavFile) {
    const std::string testpattern = BIN + "/testpattern";
    const ChildResult within = run_program(testpattern, {"--headless", "--wav=/dev/null", "22000"});
    EXPECT_EQ(within.exit_status, 0) << within.err;
    const ChildResult beyond = run_program(testpattern, {"--headless", "--wav=/dev/null", "23000"});
    EXPECT_EQ(beyond.exit_status, 1);
    EXPECT_EQ(beyond.err,
              "cannot write the sound file /dev/null: it is full: a WAV file holds at most 4 GiB of "
              "sound\n");
}

} // namespace
