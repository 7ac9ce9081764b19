// moddemo's script pieces in the test process: the speed argument and the credits blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/texture64.h"
#include "engine/text/text.h"
#include "moddemo/arguments.h"
#include "moddemo/credits.h"

using namespace moddemo; // the program's own pieces under test

namespace {

// The text is read as a 32-bit long that stops at its limits, then cut to a signed 16-bit value.
// 65537 is 0x10001 and gives 1; 32768 gives -32768; 2147483648 stops at 0x7FFFFFFF and gives -1;
// -2147483649 stops at 0x80000000 and gives 0. Reading ends at the first character that is no
// digit, so "0x10" gives 0.
TEST(ModdemoSpeed, DecimalLongRulesThenTheLowSixteenBits) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"1", 1},           {"2", 2},
        {"  \t\n42", 42},   {"+7", 7},
        {"-3", -3},         {"12abc", 12},
        {"abc", 0},         {"", 0},
        {"-", 0},           {"+-5", 0},
        {"65537", 1},       {"32768", -32768},
        {"65535", -1},      {"-65535", 1},
        {"0x10", 0},        {"2147483647", -1},
        {"2147483648", -1}, {"99999999999999999999", -1},
        {"-2147483649", 0},
    };
    for (const auto& [text, speed] : cases) EXPECT_EQ(speed_from_text(text), speed) << '"' << text << '"';
}

// The texture as write_texture_text leaves it after the given lines.
Texture64 texture_with(const std::vector<std::pair<int, const char*>>& lines) {
    // credits_texture is shared by both builders. Each clears it first and returns a copy, so two
    // results can be compared in one expression, whichever is built first.
    std::memset(&credits_texture, 0, sizeof credits_texture);
    for (const auto& [line, text] : lines) write_texture_text(text, int16_t(line));
    return credits_texture;
}

// Writes blocks 0 to count - 1 over each other without clearing in between, as the turns of the
// show do; count must not exceed the number of blocks.
Texture64 texture_after_blocks(int count) {
    std::memset(&credits_texture, 0, sizeof credits_texture);
    for (int n = 0; n < count; ++n)
        for (int k = 0; k < MODDEMO_CREDIT_BLOCKS[n].count; ++k)
            write_texture_text(MODDEMO_CREDIT_BLOCKS[n].lines[k].text,
                               MODDEMO_CREDIT_BLOCKS[n].lines[k].line);
    return credits_texture;
}

bool same(const Texture64& a, const Texture64& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ModdemoCredits, EachTurnShowsItsLinesAndWhatEarlierTurnsLeft) {
    EXPECT_TRUE(same(texture_after_blocks(1), texture_with({{0, "Credits"}, {1, "-------"}})));
    EXPECT_TRUE(same(texture_after_blocks(2), texture_with({{1, "  Code"}, {3, " Krabol"}})));
    // Block 2 leaves line 0 blank and keeps line 3.
    EXPECT_TRUE(same(texture_after_blocks(3),
                     texture_with({{1, "Graphix"}, {3, " Krabol"}, {4, "   &"}, {5, "  Tovi"}})));
    EXPECT_TRUE(
        same(texture_after_blocks(4),
             texture_with({{0, " Music"}, {2, " Fenko"}, {3, "  Rix"}, {4, "   &"}, {5, " Mondak"}})));
    EXPECT_TRUE(same(texture_after_blocks(5), texture_with({{1, " Design"}, {3, "   No"}, {4, "  One!"}})));
}

} // namespace
