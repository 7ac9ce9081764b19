// parse_picture_palette on bytes in memory: which bytes make a whole file, what it fills and how much
// of the file it takes.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/word_palette.h"

namespace {

// Stores the count high byte first in offsets 12 and 13, so it has to fit in 16 bits: 257 becomes
// the bytes 1 and 1. The count need not agree with the entries given, which lets a case describe a
// short or an overlong file.
std::string picture(unsigned count, const std::string& entries) {
    std::string header(PICTURE_PALETTE_HEADER_BYTES, '\0');
    header[12] = char(count >> 8);
    header[13] = char(count & 0xFF);
    return header + entries;
}

// For a whole file bytes_used is 32 + 3 * min(count, 256): 35 for one entry, 38 for two and 800
// for any count from 256 up. A file that is not whole uses 0 bytes and fills 0 entries.
struct PictureCase {
    const char* name;
    std::string bytes;
    bool whole;
    size_t bytes_used;
    int entries_filled;
};

class PicturePalette : public ::testing::TestWithParam<PictureCase> {};

// Fills the counted entries of a whole file, and nothing of a short one.
TEST_P(PicturePalette, FillsEntriesOfWholeFiles) {
    const PictureCase& c = GetParam();
    WordPalette palette;
    // A byte shifted right by two gives 0 to 63, so -1 can only be an entry that was left alone.
    for (WordPaletteEntry& entry : palette.entry) entry = {-1, -1, -1};
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    const PicturePaletteResult result = parse_picture_palette(bytes, c.bytes.size(), palette);
    EXPECT_EQ(result.whole, c.whole);
    EXPECT_EQ(result.bytes_used, c.bytes_used);
    for (int i = 0; i < 256; ++i) {
        // 0xFE >> 2 is 63; from entries_filled on, the preset must still be there.
        const int16_t expected = i < c.entries_filled ? int16_t(0xFE >> 2) : int16_t(-1);
        ASSERT_EQ(palette.entry[i].red, expected) << "entry " << i;
        ASSERT_EQ(palette.entry[i].blue, expected) << "entry " << i;
    }
}

const std::string E = std::string(3, char(0xFE)); // one entry

INSTANTIATE_TEST_SUITE_P(
    , PicturePalette,
    ::testing::Values(PictureCase{"empty", "", false, 0, 0},
                      PictureCase{"header_a_byte_short", picture(0, "").substr(0, 31), false, 0, 0},
                      PictureCase{"header_only_count_0", picture(0, ""), true, 32, 0},
                      PictureCase{"entries_a_byte_short", picture(2, E + E).substr(0, 37), false, 0, 0},
                      PictureCase{"exact", picture(2, E + E), true, 38, 2},
                      PictureCase{"picture_after_the_entries", picture(1, E + E + "pixels"), true, 35, 1},
                      PictureCase{"count_above_256_reads_256", picture(0xFFFF, std::string(768, char(0xFE))),
                                  true, 800, 256},
                      PictureCase{"count_above_256_short", picture(257, std::string(767, char(0xFE))), false,
                                  0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
