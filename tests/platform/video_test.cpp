// The video file (--video): the exact .mkv decodes to the capture's frames and sound, sample for
// sample; the shared .mp4 has the streams, size, shape, rate and length it promises; and a video
// that cannot be written ends the run with a message naming it, leaving no file that looks whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"
#include "tests/support/video_reader.h"

namespace {

const std::string BIN = DEMO_BIN_DIR;

struct VideoRun {
    std::string dir = make_temp_dir("video-test");
    ChildResult result;
    ~VideoRun() { std::filesystem::remove_all(dir); }
};

// Runs a program headless in the data folder with the given outputs and bounds.
void run_headless(VideoRun& run, const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--headless", std::string("--data=") + DEMO_DATA_DIR});
    run.result = run_program(BIN + "/" + program, arguments);
}

std::vector<std::string> frame_files(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The capture's frame as the exact video holds it: RGB at the file's width (320 or 640), a 320 x 200
// frame doubled in a 640 x 400 file.
RgbPicture as_exact_rgb(const IndexedPicture& frame, int width) {
    const int height = width * 400 / 640, scale = width / frame.width;
    RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                picture.rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)] =
                    frame.palette[size_t(frame.at(x / scale, y / scale)) * 3 + size_t(c)];
    return picture;
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    return names;
}

struct ShowCase {
    const char* program;
    std::vector<std::string> bounds;
    bool text_screen; // the run shows the 640 x 400 text screen too
    int width;        // of the file: the text screen's for a show that puts it up, else the machine's
};

// Each show from a start point (or its start) to a key, with the music: s3mdemo's starts on the
// text screen.
const ShowCase SHOWS[] = {
    {"intro", {"--start-at=turn", "--key-at=1800"}, false, 320},
    {"moddemo", {"--key-at=300"}, false, 320},
    {"s3mdemo", {"--key-at=400"}, true, 640},
};

class ExactVideo : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ExactVideo, DecodesToEveryFrameAndSampleOfTheCapture) {
    VideoRun run;
    std::vector<std::string> arguments = GetParam().bounds;
    arguments.push_back("--capture=" + run.dir + "/capture");
    arguments.push_back("--video=" + run.dir + "/show.mkv");
    run_headless(run, GetParam().program, arguments);
    ASSERT_EQ(run.result.exit_status, 1) << run.result.err; // a show's status after a key
    EXPECT_EQ(run.result.err, "");
    const DecodedVideo video = decode_video(run.dir + "/show.mkv");
    ASSERT_TRUE(video.decoded);
    const std::vector<std::string> frames = frame_files(run.dir + "/capture");
    ASSERT_EQ(video.pictures.size(), frames.size());
    bool text_screen_seen = false;
    for (size_t i = 0; i < frames.size(); ++i) {
        IndexedPicture frame;
        ASSERT_TRUE(read_indexed_png(frames[i], frame)) << frames[i];
        text_screen_seen = text_screen_seen || frame.width == 640;
        ASSERT_EQ(video.pictures[i].width, GetParam().width);
        ASSERT_EQ(video.pictures[i].height, GetParam().width * 400 / 640);
        ASSERT_TRUE(video.pictures[i].rgb == as_exact_rgb(frame, GetParam().width).rgb) << frames[i];
    }
    EXPECT_EQ(text_screen_seen, GetParam().text_screen);
    const WavFile wav = read_wav(run.dir + "/capture/audio.wav");
    EXPECT_EQ(video.samples.size(), wav.samples.size());
    EXPECT_TRUE(video.samples == wav.samples);
}

INSTANTIATE_TEST_SUITE_P(Shows, ExactVideo, ::testing::ValuesIn(SHOWS),
                         [](const auto& row) { return std::string(row.param.program); });

TEST(ExactVideoFile, ShowsTheMachinesPixelsAtFourByThreeAtTheRefreshRate) {
    VideoRun run;
    run_headless(run, "moddemo", {"--key-at=100", "--video=" + run.dir + "/show.mkv"});
    const VideoFileInfo info = describe_video(run.dir + "/show.mkv");
    ASSERT_TRUE(info.opened) << run.result.err;
    EXPECT_EQ(info.video.codec, "h264");
    EXPECT_EQ(info.sound.codec, "flac");
    EXPECT_EQ(info.sound.rate, 48000);
    EXPECT_EQ(info.video.width, 320); // a show all in mode 13h
    EXPECT_EQ(info.video.height, 200);
    EXPECT_EQ(av_cmp_q(av_mul_q(info.video.sample_aspect, AVRational{info.video.width, info.video.height}),
                       AVRational{4, 3}),
              0);
    // Matroska counts in milliseconds: each frame's time is rounded from the exact one, without drift.
    EXPECT_NEAR(av_q2d(info.video.frame_rate), REFRESH_HZ, 0.001);
    EXPECT_NEAR(info.video.duration, info.sound.duration, 1.0 / REFRESH_HZ);
}

TEST(ExactVideoFile, IsTheSameInTwoVirtualRuns) {
    VideoRun run;
    run_headless(run, "moddemo", {"--key-at=150", "--video=" + run.dir + "/first.mkv"});
    run_headless(run, "moddemo", {"--key-at=150", "--video=" + run.dir + "/second.mkv"});
    const std::string first = read_file(run.dir + "/first.mkv");
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == read_file(run.dir + "/second.mkv"));
}

// Top-level box types of an MP4 file, in order.
std::vector<std::string> mp4_boxes(const std::string& bytes) {
    std::vector<std::string> boxes;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint64_t size = 0;
        for (int i = 0; i < 4; ++i) size = size << 8 | uint8_t(bytes[at + size_t(i)]);
        boxes.push_back(bytes.substr(at + 4, 4));
        if (size < 8) break;
        at += size_t(size);
    }
    return boxes;
}

TEST(SharedVideoFile, IsHighProfileH264InSquarePixelsWithAacAtTheExactRefreshRate) {
    VideoRun run;
    run_headless(run, "moddemo", {"--key-at=300", "--video=" + run.dir + "/show.mp4"});
    ASSERT_EQ(run.result.exit_status, 1) << run.result.err;
    const VideoFileInfo info = describe_video(run.dir + "/show.mp4");
    ASSERT_TRUE(info.opened);
    EXPECT_EQ(info.video_streams, 1);
    EXPECT_EQ(info.sound_streams, 1);
    EXPECT_EQ(info.video.codec, "h264");
    EXPECT_EQ(info.video.profile, "High");
    EXPECT_EQ(info.video.pixel_format, "yuv420p");
    EXPECT_EQ(info.video.width, 1600);
    EXPECT_EQ(info.video.height, 1200);
    EXPECT_EQ(av_cmp_q(info.video.sample_aspect, AVRational{1, 1}), 0);
    EXPECT_EQ(av_cmp_q(info.video.frame_rate, AVRational{125875, 1796}), 0);
    EXPECT_EQ(av_cmp_q(info.video.time_base, AVRational{1, 125875}), 0);
    EXPECT_EQ(info.sound.codec, "aac");
    EXPECT_EQ(info.sound.rate, 48000);
    EXPECT_GE(info.sound.bit_rate, 192000);
    EXPECT_NEAR(info.video.duration, info.sound.duration, 1.0 / REFRESH_HZ);
    EXPECT_GT(info.video.duration, 300 / REFRESH_HZ);
    // Ready to play while it downloads: the index comes before the pictures.
    const std::vector<std::string> boxes = mp4_boxes(read_file(run.dir + "/show.mp4"));
    const auto index = std::find(boxes.begin(), boxes.end(), "moov");
    EXPECT_LT(index, std::find(boxes.begin(), boxes.end(), "mdat"));
}

struct FailureCase {
    const char* name;
    const char* video; // in the run's folder
    void (*prepare)(const std::string& path);
    const char* reason; // in the message
};

void nothing(const std::string&) {}
void make_fifo(const std::string& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}
void link_to_full_device(const std::string& path) {
    std::filesystem::create_symlink("/dev/full", path);
}

const FailureCase FAILURES[] = {
    {"UnknownExtension", "show.avi", nothing, "must end in .mkv"},
    {"FifoWithoutReader", "pipe.mkv", make_fifo, "FIFO that no process reads"},
    {"FullDisk", "full.mkv", link_to_full_device, "No space left on device"},
    {"FullDiskShared", "full.mp4", link_to_full_device, "No space left on device"},
};

class FailedVideo : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedVideo, EndsTheRunWithAMessageNamingTheFileAndLeavesNoOther) {
    VideoRun run;
    const std::string path = run.dir + "/" + GetParam().video;
    GetParam().prepare(path);
    const std::vector<std::string> before = files_in(run.dir);
    run_headless(run, "moddemo", {"--key-at=200", "--video=" + path});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_NE(run.result.err.find(path), std::string::npos) << run.result.err;
    EXPECT_NE(run.result.err.find(GetParam().reason), std::string::npos) << run.result.err;
    EXPECT_EQ(files_in(run.dir), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailedVideo, ::testing::ValuesIn(FAILURES),
                         [](const auto& row) { return std::string(row.param.name); });

// The libraries are opened by the run that makes a video: one that cannot be loaded (here an empty
// file found first under its name) ends that run as any other failure of the video does.
TEST(FailedVideoLibrary, EndsTheRunWithAMessageNamingTheFileAndTheLibrary) {
    VideoRun run;
    const std::string libraries = run.dir + "/libraries", path = run.dir + "/show.mkv";
    const std::string codecs = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
    std::filesystem::create_directory(libraries);
    write_file(libraries + "/" + codecs, "");
    run.result =
        run_program(BIN + "/moddemo",
                    {"--headless", std::string("--data=") + DEMO_DATA_DIR, "--key-at=50", "--video=" + path},
                    {"LD_LIBRARY_PATH=" + libraries});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_NE(run.result.err.find("cannot write the video " + path + ": cannot load " + codecs),
              std::string::npos)
        << run.result.err;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(files_in(run.dir), std::vector<std::string>{"libraries"});
}

} // namespace
