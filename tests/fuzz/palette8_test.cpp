// The 8-bit show palette for the 6-bit DAC.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/display/palette8.h"

namespace {

TEST(Palette8, EachComponentIsDividedByFourAndAShortFileKeepsTheRest) {
    const std::string path = testing::TempDir() + "/palette8-short.pal";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const uint8_t bytes[] = {255, 254, 4, 3, 0};
    std::fwrite(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    Palette6 palette;
    // The division covers the whole palette and not just the bytes read, so a preset 200 becomes
    // 50 wherever the file did not reach.
    for (uint8_t& component : palette.component) component = 200;
    load_palette8(path.c_str(), palette);
    // Division rounds down: 255 and 254 both give 63, 4 gives 1 and 3 gives 0.
    const uint8_t expected[] = {63, 63, 1, 0, 0};
    for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(palette.component[i], expected[i]) << i;
    for (size_t i = sizeof expected; i < size_t(PALETTE6_BYTES); ++i)
        ASSERT_EQ(palette.component[i], 50) << i;
    std::remove(path.c_str());
}

} // namespace
