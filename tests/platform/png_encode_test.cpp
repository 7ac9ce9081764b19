// The capture's PNG writer, read back by libpng: every index and palette entry as given, for both
// screen sizes, and the same bytes for the same picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/internal/capture_internal.h"
#include "platform/internal/png_encode.h"
#include "tests/support/png_reader.h"
#include "tests/support/subprocess.h"

namespace {

// Writes a picture to a file, reads it back through a separate reader and compares size, pixels
// and palette, once for each size listed at the end. The same picture is then encoded in memory
// and must give the file's exact bytes, so the two ways of encoding cannot drift apart.
struct Size {
    int width;
    int height;
};

class PngWriter : public ::testing::TestWithParam<Size> {};

TEST_P(PngWriter, LibpngReadsBackEveryPixelAndPaletteEntry) {
    const auto [width, height] = GetParam();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    uint32_t noise = 12345; // a pattern that deflate cannot fold away
    for (uint8_t& p : pixels) {
        noise = noise * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        p = uint8_t(noise >> 24);
    }
    // Both ends of the index range are sure to occur, except at 1x1, where the two writes hit one
    // pixel and 255 stays.
    pixels[0] = 0;
    pixels.back() = 255;
    uint8_t palette[768];
    // Without i / 3 the bytes would repeat every 256; byte 255 is 1785 + 85 = 1870, stored as 78.
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 7 + i / 3);
    const ScreenPicture picture{pixels.data(), width, height, palette};

    const std::string dir = make_temp_dir("png-writer");
    const std::string path = dir + "/picture.png";
    std::string reason;
    ASSERT_TRUE(write_indexed_png(path.c_str(), picture, reason)) << reason;
    IndexedPicture read;
    ASSERT_TRUE(read_indexed_png(path, read));
    EXPECT_EQ(read.width, width);
    EXPECT_EQ(read.height, height);
    EXPECT_EQ(read.pixels, pixels);
    EXPECT_EQ(read.palette, std::vector<uint8_t>(palette, palette + 768));

    std::vector<uint8_t> again;
    ASSERT_TRUE(encode_indexed_png(picture, again));
    EXPECT_EQ(std::string(again.begin(), again.end()), read_file(path));
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, PngWriter, ::testing::Values(Size{320, 200}, Size{640, 400}, Size{1, 1}),
                         [](const auto& p) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // each name must be unique.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
