// The exact file's pictures from the machine's: each pixel of the file is the palette's colour of the
// machine pixel under it, whichever size the picture and the file have, and nothing past a line's
// pixels is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/internal/video_convert.h"

namespace {

struct SizeCase {
    const char* name;
    int picture_width, picture_height;
    int file_width, file_height;
};

const SizeCase SIZES[] = {
    {"MachineAsItIs", 320, 200, 320, 200},
    {"MachineDoubled", 320, 200, 640, 400},
    {"TextScreenAsItIs", 640, 400, 640, 400},
    {"TextScreenHalved", 640, 400, 320, 200},
};

constexpr uint8_t UNTOUCHED = 0xA5;

class ExactPicture : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ExactPicture, TakesEachPixelFromTheMachinePixelUnderIt) {
    const SizeCase& size = GetParam();
    std::vector<uint8_t> pixels(size_t(size.picture_width) * size_t(size.picture_height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + i / 613);
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 5 + 3);
    const ScreenPicture picture{pixels.data(), size.picture_width, size.picture_height, palette};
    const int stride = 3 * size.file_width + 16; // room past each line that must stay as it was
    std::vector<uint8_t> rgb(size_t(stride) * size_t(size.file_height), UNTOUCHED);
    indexed_to_exact_rgb(picture, {rgb.data(), stride}, size.file_width, size.file_height);
    for (int y = 0; y < size.file_height; ++y) {
        const uint8_t* line = rgb.data() + size_t(y) * size_t(stride);
        for (int x = 0; x < size.file_width; ++x) {
            const int from_x = x * size.picture_width / size.file_width;
            const int from_y = y * size.picture_height / size.file_height;
            const uint8_t index = pixels[size_t(from_y) * size_t(size.picture_width) + size_t(from_x)];
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(line[3 * x + c], palette[3 * index + c]) << "x " << x << " y " << y;
        }
        for (int past = 3 * size.file_width; past < stride; ++past) ASSERT_EQ(line[past], UNTOUCHED) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExactPicture, ::testing::ValuesIn(SIZES),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
