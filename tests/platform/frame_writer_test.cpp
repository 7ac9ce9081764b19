// The capture's frame pool on its own: every picture handed over becomes its file, repeats included,
// whatever the number of threads and however the pictures and their repeats fall at the end; a write
// that fails leaves the frames before it and nothing after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal/frame_writer.h"
#include "platform/internal/png_encode.h"
#include "platform/internal/stop_requests.h"
#include "tests/support/temp_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 320, HEIGHT = 200;

// Picture n of a few: the pixels differ from picture to picture, the palette with them.
struct Pictures {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<std::vector<uint8_t>> palettes;
    explicit Pictures(int count) {
        uint32_t noise = 99;
        for (int n = 0; n < count; ++n) {
            pixels.emplace_back(size_t(WIDTH * HEIGHT));
            for (uint8_t& p : pixels.back()) {
                noise = noise * 1103515245u + 12345u;
                p = uint8_t(noise >> 28); // few colours: deflate has work, but not too much
            }
            palettes.emplace_back(768);
            for (int i = 0; i < 768; ++i) palettes.back()[size_t(i)] = uint8_t(i + n);
        }
    }
    ScreenPicture operator[](int n) const {
        return {pixels[size_t(n)].data(), WIDTH, HEIGHT, palettes[size_t(n)].data()};
    }
};

std::string frame_name(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", k);
    return name;
}

// The picture shown at refresh k: runs of one to five refreshes, the last run a long hold.
int picture_at(int k, int frames) {
    if (k >= frames - 40) return 0;
    return (k / (1 + k % 5)) % 7 + 1;
}

TEST(FramePool, EveryRefreshBecomesItsPicturesFileForEveryThreadCount) {
    const Pictures pictures(8);
    std::vector<std::vector<uint8_t>> expected(8);
    for (int n = 0; n < 8; ++n) ASSERT_TRUE(encode_indexed_png(pictures[n], expected[size_t(n)]));
    constexpr int FRAMES = 300;
    for (const int threads : {1, 2, 7, 15}) {
        for (int round = 0; round < 4; ++round) { // the end of the pool is a race: try it a few times
            const std::string dir = make_temp_dir("frame-pool");
            std::string reason;
            ASSERT_TRUE(frame_writer_start(dir, threads, reason));
            for (int k = 0; k < FRAMES; ++k) frame_writer_put(k, pictures[picture_at(k, FRAMES)]);
            frame_writer_finish();
            int files = 0;
            for (const auto& entry : fs::directory_iterator(dir)) {
                (void)entry;
                ++files;
            }
            ASSERT_EQ(files, FRAMES) << threads << " threads";
            for (int k = 0; k < FRAMES; ++k) {
                const std::string bytes = read_file(dir + "/" + frame_name(k));
                const std::vector<uint8_t>& want = expected[size_t(picture_at(k, FRAMES))];
                ASSERT_TRUE(bytes == std::string(want.begin(), want.end()))
                    << threads << " threads, frame " << k;
            }
            fs::remove_all(dir);
        }
    }
}

TEST(FramePool, AFailedWriteLeavesTheFramesBeforeItAndNoneAfter) {
    const Pictures pictures(8);
    const std::string dir = make_temp_dir("frame-pool");
    fs::create_directory(dir + "/" + frame_name(40)); // the file cannot be made where a folder is
    std::string reason;
    ASSERT_TRUE(frame_writer_start(dir, 7, reason));
    for (int k = 0; k < 200; ++k) frame_writer_put(k, pictures[picture_at(k, 200)]);
    frame_writer_finish();
    EXPECT_EQ(stop_request_failure().rfind(
                  "cannot write the capture frame " + dir + "/" + frame_name(40) + ": ", 0),
              0u)
        << stop_request_failure();
    for (int k = 0; k < 200; ++k) {
        const fs::path path = dir + "/" + frame_name(k);
        if (k < 40) {
            ASSERT_TRUE(fs::exists(path)) << k;
            EXPECT_GT(fs::file_size(path), 0u) << k;
        } else if (k > 40) {
            EXPECT_FALSE(fs::exists(path)) << k;
        }
    }
    fs::remove_all(dir);
}

// The copy handed over streams whole 16-byte pieces and copies the ends apart: pictures of any size,
// starting at any byte of their buffer, come out whole. Each changes in its last pixel only, which a
// copy that dropped its tail would keep from the spare buffer's earlier picture.
TEST(FramePool, PicturesOfAnySizeAndPlaceComeOutWhole) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1, 1}, {17, 3}, {15, 1}, {320, 200}, {640, 400}, {33, 7}};
    std::vector<uint8_t> palette(768, 7);
    std::vector<uint8_t> buffer(640 * 400 + 16);
    const std::string dir = make_temp_dir("frame-pool");
    std::string reason;
    ASSERT_TRUE(frame_writer_start(dir, 3, reason));
    std::vector<std::vector<uint8_t>> expected;
    int k = 0;
    for (const Size& size : sizes)
        for (size_t offset = 0; offset < 16; offset += 5)
            for (int last = 0; last < 3; ++last) {
                uint8_t* pixels = buffer.data() + offset;
                const size_t count = size_t(size.width) * size_t(size.height);
                for (size_t i = 0; i < count; ++i) pixels[i] = uint8_t(i * 7 + offset);
                pixels[count - 1] = uint8_t(last);
                const ScreenPicture picture{pixels, size.width, size.height, palette.data()};
                expected.emplace_back();
                ASSERT_TRUE(encode_indexed_png(picture, expected.back()));
                frame_writer_put(k++, picture);
                std::fill(buffer.begin(), buffer.end(), uint8_t(0xEE)); // the program draws the next
            }
    frame_writer_finish();
    for (int n = 0; n < k; ++n) {
        const std::string bytes = read_file(dir + "/" + frame_name(n));
        ASSERT_TRUE(bytes == std::string(expected[size_t(n)].begin(), expected[size_t(n)].end())) << n;
    }
    fs::remove_all(dir);
}

} // namespace
