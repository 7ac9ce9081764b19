// A capture of the whole show: frames and sound line up, the music plays from the kit's start, every
// frame of the script reaches the screen, and two runs give the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/overlay_text.h"

namespace {

struct Capture {
    std::string dir;
    ShowRun run;
    size_t frames = 0;
};

Capture capture_show() {
    Capture c;
    c.dir = make_temp_dir("moddemo-capture");
    c.run = run_moddemo({"--capture=" + c.dir});
    for (const auto& entry : std::filesystem::directory_iterator(c.dir))
        if (entry.path().extension() == ".png") ++c.frames;
    return c;
}

std::string frame_path(const std::string& dir, long k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", k);
    return dir + name;
}

class ModdemoCapture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { first = new Capture(capture_show()); }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(first->dir);
        delete first;
    }
    static Capture* first;
};
Capture* ModdemoCapture::first = nullptr;

TEST_F(ModdemoCapture, FramesAndSoundLastTheSameWithinOneRefresh) {
    ASSERT_EQ(first->run.result.exit_status, 1) << first->run.result.err;
    EXPECT_EQ(long(first->frames), first->run.trace.back().tick + 1);
    const WavFile wav = read_wav(first->dir + "/audio.wav");
    ASSERT_GT(wav.rate, 0);
    const double sound_refreshes = double(wav.frames()) / wav.rate * REFRESH_HZ;
    EXPECT_NEAR(sound_refreshes, double(first->frames), 1.0);
}

TEST_F(ModdemoCapture, MusicIsAudibleFromTheFirstRefreshAfterTheKitStarts) {
    const WavFile wav = read_wav(first->dir + "/audio.wav");
    const std::vector<const TraceLine*> timer = first->run.events("retrace_timer");
    ASSERT_FALSE(timer.empty());
    const long start = timer.front()->tick; // the refresh in which the kit started the module
    const double per_refresh = wav.rate / REFRESH_HZ;
    for (long k = start + 1; k < start + 8; ++k)
        EXPECT_GT(rms(wav, size_t(double(k) * per_refresh), size_t(double(k + 1) * per_refresh)), 0.01) << k;
}

// The overlay line that a traced frame carries.
std::string overlay_of(const TraceLine& render) {
    return "DBG bet:" + render.value("beta") + " y:" + render.value("y") + " z:" + render.value("z") +
           " skip:" + render.value("elapsed");
}

TEST_F(ModdemoCapture, OverlaidFramesShowRightAfterAWaitBeforeAnUnpacedPhase) {
    // Each shows at the refresh after its copy, with its own overlay line: the first frame of the
    // credits turn and of the first flight (after a wait), and the last of the first flight (followed
    // at once by the unpaced second flight).
    const ShowRun& run = first->run;
    const std::vector<const TraceLine*> flight = run.renders("tex0");
    ASSERT_EQ(flight.size(), 1024u);
    const TraceLine* credits = run.renders("tex5").front();
    EXPECT_EQ(overlay_of(*credits), "DBG bet:74 y:-48 z:187 skip:1");
    for (const TraceLine* frame : {credits, flight[0], flight[1], flight.back()})
        EXPECT_TRUE(frame_shows_overlay(frame_path(first->dir, frame->tick + 1), overlay_of(*frame).c_str()))
            << frame->detail;
}

TEST_F(ModdemoCapture, TwoRunsWriteTheSameFiles) {
    const Capture second = capture_show();
    ASSERT_EQ(second.frames, first->frames);
    EXPECT_EQ(read_file(second.dir + "/audio.wav"), read_file(first->dir + "/audio.wav"));
    for (long k = 0; k < long(first->frames); ++k)
        ASSERT_EQ(read_file(frame_path(second.dir, k)), read_file(frame_path(first->dir, k))) << k;
    std::filesystem::remove_all(second.dir);
}

TEST(ModdemoCaptureThreads, EveryThreadCountWritesTheSameFiles) {
    // The first 500 refreshes: the start text's hold (repeated pictures) and the turn (new ones).
    std::vector<std::string> dirs;
    for (const char* threads : {"1", "2", "7"}) {
        dirs.push_back(make_temp_dir("moddemo-threads"));
        const ShowRun run = run_moddemo(
            {"--key-at=500", "--capture-threads=" + std::string(threads), "--capture=" + dirs.back()});
        ASSERT_EQ(run.result.exit_status, 1) << run.result.err;
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dirs[0])) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = read_file(entry.path().string());
        ASSERT_FALSE(bytes.empty()) << name;
        for (size_t i = 1; i < dirs.size(); ++i)
            ASSERT_TRUE(bytes == read_file(dirs[i] + "/" + name)) << name;
        ++files;
    }
    EXPECT_GT(files, 500u);
    for (const std::string& dir : dirs) std::filesystem::remove_all(dir);
}

} // namespace
