// The repeated pictures' slices: a picture renumbered is bit for bit the one written with that
// number, whatever zeros the new number puts next to each other (the bytes that keep a start code
// out of a payload come and go with them); and a stream that is not of the exact file's kind is
// left to the encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/video_repeat.h"

namespace {

struct NumberCase {
    const char* name;
    int frame_num_bits;
    uint32_t macroblocks;
    uint32_t from, to;
};

// 16-bit numbers of 0 and 0x0300 with a long skip run write zero bytes side by side.
const NumberCase NUMBERS[] = {
    {"SmallNumbers", 4, 1000, 1, 9},     {"ToZeros", 16, 65535, 0x5A5A, 0},
    {"FromZeros", 16, 65535, 0, 0x5A5A}, {"ZerosThenThree", 16, 4000, 0x0001, 0x0003},
    {"TheSame", 8, 250, 7, 7},
};

class RepeatNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RepeatNumber, RenumberedIsWrittenWithTheNewNumber) {
    RepeatStream stream;
    stream.frame_num_bits = GetParam().frame_num_bits;
    stream.macroblocks = GetParam().macroblocks;
    stream.deblocking_control = true;
    std::vector<uint8_t> bytes = repeat_picture(stream, GetParam().from);
    std::string reason;
    ASSERT_TRUE(renumber_picture(bytes, stream, GetParam().to, reason)) << reason;
    EXPECT_EQ(bytes, repeat_picture(stream, GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(Numbers, RepeatNumber, ::testing::ValuesIn(NUMBERS),
                         [](const auto& row) { return std::string(row.param.name); });

// Skip runs of 2^z - 1 macroblocks begin with z zeros: at some of their alignments two zero bytes
// come before a byte of 3 or less, and a 3 must stand between them.
TEST(RepeatPicture, KeepsStartCodesOutOfItsPayloadAndRenumbersAcrossThem) {
    RepeatStream stream;
    stream.frame_num_bits = 16;
    int prevented = 0;
    for (int zeros = 17; zeros <= 31; ++zeros) {
        stream.macroblocks = (uint32_t(1) << zeros) - 1;
        std::vector<uint8_t> bytes = repeat_picture(stream, 0);
        ASSERT_GT(bytes.size(), 4u);
        for (size_t i = 4; i + 2 < bytes.size(); ++i) {
            ASSERT_FALSE(bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] < 3) << zeros << " at " << i;
            prevented += bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 3;
        }
        std::string reason;
        ASSERT_TRUE(renumber_picture(bytes, stream, 0x0300, reason)) << reason;
        EXPECT_EQ(bytes, repeat_picture(stream, 0x0300)) << zeros;
    }
    EXPECT_GT(prevented, 0);
}

TEST(RepeatStreamOf, RefusesHeadersItCannotRead) {
    RepeatStream stream;
    EXPECT_FALSE(repeat_stream_of(nullptr, 0, stream));
    const uint8_t cut_short[] = {0, 0, 0, 1, 0x67, 244, 0, 30};
    EXPECT_FALSE(repeat_stream_of(cut_short, sizeof cut_short, stream));
}

} // namespace
