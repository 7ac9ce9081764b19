/*
 * Checks the text renderers by painting a target with one filler value, drawing into it, and
 * reading the bytes back. Expected shapes come from the same font table the renderers use, so
 * these tests cover placement, clipping and wrapping rather than the letter shapes. Counting
 * changed bytes complements the per-pixel checks by revealing stray writes elsewhere. The back
 * buffer, video memory and credits texture are shared between tests, so each test depends on a
 * refill before it draws.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/display.h"
#include "engine/scene/texture64.h"
#include "engine/text/font.h"
#include "engine/text/text.h"
#include "platform/vga.h"

namespace {

constexpr uint8_t PAPER = 0xEE; // what the buffers hold before a renderer runs

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A function-local static is initialised once, so all tests share one buffer and only the
        // fill below isolates them.
        static BackBuffer* allocated = allocate_back_buffer();
        buffer = allocated;
        std::memset(buffer, PAPER, BACK_BUFFER_BYTES);
    }
    uint8_t at(int x, int y) const { return buffer[y * SCREEN_WIDTH + x]; }
    // Expects the glyph bits (rows first..last, columns first_bit..last_bit) at screen (x0, y0).
    void expect_glyph(char c, int x0, int y0, int first_row, int first_bit, int last_bit, uint8_t colour) {
        // The character must have a glyph: an index of -1 would read before the font table.
        const int g = glyph_index(c);
        for (int r = first_row; r < GLYPH_ROWS; ++r)
            for (int k = first_bit; k <= last_bit; ++k) {
                // Bit 0 is the leftmost pixel: k = 5 tests 0x04, which is set in 0x84.
                const bool ink = FONT_8X6.rows[g][r] & (0x80 >> k);
                EXPECT_EQ(at(x0 + k - first_bit, y0 + r - first_row), ink ? colour : PAPER) << r << "," << k;
            }
    }
    // A pixel drawn in the filler value itself would go uncounted, so test colours must differ
    // from PAPER.
    int count_changed() const {
        int n = 0;
        for (int i = 0; i < BACK_BUFFER_BYTES; ++i) n += buffer[i] != PAPER;
        return n;
    }
    int ink_pixels(char c) const {
        int n = 0;
        for (int r = 0; r < GLYPH_ROWS; ++r) n += __builtin_popcount(FONT_8X6.rows[glyph_index(c)][r]);
        return n;
    }
    BackBuffer* buffer = nullptr;
};

TEST(Font, GlyphIndexRule) {
    struct Case {
        char code;
        int glyph;
    };
    // Up to 'Z' the glyph is the code minus 32 (65 gives 33); from '[' to 'z' it is the code minus
    // 64 (97 gives 33), which folds lower case onto capitals. Codes outside that range give -1.
    const Case cases[] = {{' ', 0},  {'A', 33}, {'a', 33},    {'Z', 58}, {'z', 58},
                          {'[', 27}, {'`', 32}, {'\x1F', -1}, {'{', -1}, {char(0xC4), -1}};
    for (const Case& c : cases) EXPECT_EQ(glyph_index(c.code), c.glyph) << int(c.code);
}

TEST_F(TextTest, DrawTextPaintsInkOnlyAndLeavesTheSpacingRow) {
    draw_text(10, 20, "Hi", 63);
    expect_glyph('H', 10, 20, 0, 0, 7, 63);
    expect_glyph('I', 18, 20, 0, 0, 7, 63);
    for (int x = 10; x < 26; ++x) EXPECT_EQ(at(x, 25), PAPER);
    EXPECT_EQ(count_changed(), ink_pixels('H') + ink_pixels('I'));
}

TEST_F(TextTest, DrawTextRunsOnIntoTheNextRowPastTheRightEdge) {
    draw_text(316, 0, "H", 7); // H = 84 84 FC 84 84: bits 0 and 5 in row 0
    EXPECT_EQ(at(316, 0), 7);  // bit 0
    EXPECT_EQ(at(1, 1), 7);    // bit 5 lands at column 1 of the row below
}

TEST_F(TextTest, EmptyStringDrawsNothing) {
    draw_text(0, 0, "", 1);
    draw_text_clipped(0, 0, "", 1);
    EXPECT_EQ(count_changed(), 0);
}

TEST_F(TextTest, ClippedAtTheLeftEdgeDrawsTheRightHalf) {
    draw_text_clipped(-4, 50, "M", 9);
    expect_glyph('M', 0, 50, 0, 4, 7, 9);
    int right_half = 0;
    for (int r = 0; r < GLYPH_ROWS; ++r)
        right_half += __builtin_popcount(FONT_8X6.rows[glyph_index('M')][r] & 0x0F);
    // Equal counts show that the clipped bits 0..3 did not spill into the end of row 49.
    EXPECT_EQ(count_changed(), right_half);
}

TEST_F(TextTest, ClippedAtTheRightEdgeDrawsTheLeftHalfAndNothingMore) {
    // The second and third letters would start at columns 324 and 332, wholly outside the screen.
    draw_text_clipped(316, 50, "MMM", 9);
    expect_glyph('M', 316, 50, 0, 0, 3, 9);
    int left_half = 0;
    for (int r = 0; r < GLYPH_ROWS; ++r)
        left_half += __builtin_popcount(FONT_8X6.rows[glyph_index('M')][r] & 0xF0);
    EXPECT_EQ(count_changed(), left_half);
}

TEST_F(TextTest, ClippedAboveTheTopDrawsTheLowerGlyphRows) {
    draw_text_clipped(100, -3, "8", 4);
    expect_glyph('8', 100, 0, 3, 0, 7, 4);
    for (int x = 0; x < SCREEN_WIDTH; ++x) EXPECT_EQ(at(x, 3), PAPER);
}

TEST_F(TextTest, OpaqueTextWritesWholeCellsIntoVideoMemory) {
    // The fixture fills only the back buffer, so video memory needs its own fill.
    std::memset(vga_memory(), PAPER, VGA_MEMORY_BYTES);
    draw_text_opaque(-4, 190, "!", 15, 112);
    // Right half of "!" (30 30 30 00 30 00): columns 0..3 are bits 4..7, all clear: background only.
    for (int r = 0; r < 6; ++r)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(vga_memory()[(190 + r) * 320 + x], 112);
    EXPECT_EQ(vga_memory()[190 * 320 + 4], PAPER);
    // This is the byte just before row 190, where an unclipped column -1 would land.
    EXPECT_EQ(vga_memory()[189 * 320 + 319], PAPER);
}

class TextureTextTest : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(credits_texture.texel, PAPER, TEXTURE_BYTES); }
    uint8_t texel(int u, int v) const { return credits_texture.texel[64 * v + u]; }
};

TEST_F(TextureTextTest, AnEightCharacterLineWrapsItsLastHalfCellIntoTheRowBelow) {
    for (int line = 0; line < 6; ++line) {
        // Clears the previous line's texels, which would otherwise fail the PAPER check.
        SetUp();
        write_texture_text("ABCDEFGH", int16_t(line));
        for (int v = 0; v < 64; ++v)
            for (int u = 0; u < 64; ++u) {
                // Text starts at column 4, so eight cells of 8 end at column 68 and the last four
                // columns continue one row down.
                const bool main_part = v >= 10 + 8 * line && v <= 15 + 8 * line && u >= 4;
                const bool wrapped_half = v >= 11 + 8 * line && v <= 16 + 8 * line && u <= 3;
                const uint8_t t = texel(u, v);
                if (main_part || wrapped_half)
                    ASSERT_TRUE(t == 0 || t == CREDITS_TEXT_COLOUR) << line << ":" << u << "," << v;
                else
                    ASSERT_EQ(t, PAPER) << line << ":" << u << "," << v;
            }
        // The last cell's right half: H row 2 is FC, bits 4..7 = 1100.
        EXPECT_EQ(texel(0, 13 + 8 * line), CREDITS_TEXT_COLOUR);
        EXPECT_EQ(texel(2, 13 + 8 * line), 0);
    }
}

TEST_F(TextureTextTest, TheSpacingRowIsClearedAndShorterTextKeepsTheRest) {
    write_texture_text("ABCDEFGH", 1);
    write_texture_text("  ", 1);
    for (int u = 4; u < 20; ++u)
        for (int v = 18; v <= 23; ++v) EXPECT_EQ(texel(u, v), 0);
    EXPECT_EQ(texel(20, 18 + 3), CREDITS_TEXT_COLOUR); // "C" (row 3: 80) of the first write still there
}

TEST_F(TextureTextTest, AnotherTargetTextureCanBeChosen) {
    Texture64 own{};
    set_texture_text_target(&own);
    write_texture_text("I", 0);
    // The target outlives the call, so it is restored before own is destroyed and later tests
    // write to the usual texture.
    set_texture_text_target(&credits_texture);
    EXPECT_EQ(own.texel[644 + 3], CREDITS_TEXT_COLOUR); // I = 10: bit 3 of every row
    EXPECT_EQ(texel(4 + 3, 10), PAPER);
}

} // namespace
