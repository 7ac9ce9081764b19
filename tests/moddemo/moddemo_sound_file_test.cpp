// The sound alone (--wav) and the capture's sound in every clock: the same bytes as the capture's
// audio.wav, and as long as the frames within a refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/moddemo/moddemo_fixture.h"

namespace {

namespace fs = std::filesystem;

// Searches subfolders too, so a frame written anywhere below the folder is counted.
long png_files_in(const std::string& dir) {
    long count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".png") ++count;
    return count;
}

TEST(SoundFile, EqualsTheCapturesAudioByteForByteAndWritesNoFrames) {
    const std::string dir = make_temp_dir("sound-file");
    // The sound gets a folder apart from the capture's, so that the count of PNG files below sees
    // only what the --wav run wrote.
    fs::create_directory(dir + "/w");
    const ShowRun captured = run_moddemo({"--key-at=400", "--capture=" + dir + "/c"});
    ASSERT_EQ(captured.result.exit_status, 1) << captured.result.err;
    const ShowRun sound_only = run_moddemo({"--key-at=400", "--wav=" + dir + "/w/song.wav"});
    ASSERT_EQ(sound_only.result.exit_status, 1) << sound_only.result.err;
    const std::string wav = read_file(dir + "/w/song.wav");
    // More than the 44-byte header and one second of sound at four bytes a frame, so that two
    // empty files cannot pass as equal.
    ASSERT_GT(wav.size(), 44u + 48000u * 4u);
    // Not EXPECT_EQ, which would print both files on a mismatch.
    EXPECT_TRUE(wav == read_file(dir + "/c/audio.wav"));
    EXPECT_EQ(png_files_in(dir + "/w"), 0);
    fs::remove_all(dir);
}

TEST(SoundFile, ModplayRendersAModuleAloneAsFastAsTheMachineAllows) {
    const std::string dir = make_temp_dir("modplay-wav");
    // The program runs inside dir, which is where the relative name song.wav ends up.
    const ChildResult result =
        run_program(std::string(DEMO_BIN_DIR) + "/modplay",
                    {"--headless", "--wav=song.wav", std::string(DEMO_DATA_DIR) + "/live.mod"}, {}, dir);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const WavFile wav = read_wav(dir + "/song.wav");
    ASSERT_EQ(wav.rate, 48000);
    // More than a minute, or 2880000 frames.
    EXPECT_GT(wav.frames(), size_t(60 * 48000)); // the whole song, not a refresh of it
    EXPECT_GT(rms(wav, 0, wav.frames()), 0.01);
    EXPECT_EQ(png_files_in(dir), 0);
    fs::remove_all(dir);
}

TEST(SoundFile, ARealTimeCaptureHasAsMuchSoundAsFrames) {
    const std::string dir = make_temp_dir("real-time-capture");
    const ShowRun run = run_moddemo({"--clock=real", "--key-at=140", "--capture=" + dir});
    ASSERT_EQ(run.result.exit_status, 1) << run.result.err;
    const long frames = png_files_in(dir);
    // A frame for each tick from 0 to the key at 140 makes 141.
    EXPECT_GE(frames, 141);
    const WavFile wav = read_wav(dir + "/audio.wav");
    ASSERT_EQ(wav.rate, 48000);
    // 141 frames last about 2.012 seconds, or some 96570 sound frames; the tolerance of one
    // refresh is about 685 of them.
    EXPECT_NEAR(double(wav.frames()) / wav.rate * REFRESH_HZ, double(frames), 1.0);
    // Measured over the second half, so sound at the start alone is not enough.
    EXPECT_GT(rms(wav, wav.frames() / 2, wav.frames()), 0.01); // the music, not silence
    fs::remove_all(dir);
}

} // namespace
