// The text-mode font and the code page 437 to UTF-8 table: glyphs with ink where they should have it,
// box-drawing characters whose lines meet those of their neighbours, shades and blocks, the translation
// of a few codes, and that the generator still writes the committed file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/cp437_font.h"
#include "tests/support/generator_check.h"

namespace {

int ink_count(int code) {
    int count = 0;
    for (uint8_t row : CP437_FONT[code]) count += std::popcount(row);
    return count;
}

// The lowest row with ink.
int bottom_row(int code) {
    for (int row = CP437_GLYPH_HEIGHT - 1; row >= 0; --row) {
        if (CP437_FONT[code][row] != 0) return row;
    }
    return -1;
}

// The column bits of the single and double vertical lines, and the rows of the single and double
// horizontal lines, as the plain line characters show them.
uint8_t single_column_bits() {
    return CP437_FONT[0xB3][0];
}
uint8_t double_column_bits() {
    return CP437_FONT[0xBA][0];
}
int single_row() {
    for (int row = 0; row < CP437_GLYPH_HEIGHT; ++row) {
        if (CP437_FONT[0xC4][row] != 0) return row;
    }
    return -1;
}

TEST(Cp437Font, PrintableCharactersHaveInkAndBlanksNone) {
    for (int code = 0x21; code <= 0x7E; ++code) EXPECT_GT(ink_count(code), 0) << "code " << code;
    for (int code = 0x01; code <= 0x1F; ++code) EXPECT_GT(ink_count(code), 0) << "pictograph " << code;
    for (int code = 0x80; code <= 0xFE; ++code) EXPECT_GT(ink_count(code), 0) << "code " << code;
    for (int code : {0x00, 0x20, 0xFF}) EXPECT_EQ(ink_count(code), 0) << "code " << code;
}

TEST(Cp437Font, LettersShareOneBaselineAndDescendersGoBelowIt) {
    const int baseline = bottom_row('H');
    for (char letter : std::string("ABEHIKLMNTXZabcdehiklmnorstuvwxz0123456789")) {
        EXPECT_EQ(bottom_row(letter), baseline) << letter;
    }
    for (char letter : std::string("gjpqy")) EXPECT_GT(bottom_row(letter), baseline + 1) << letter;
}

TEST(Cp437Font, HorizontalLineCrossesTheCellAtTheRowOfTheCross) {
    int row = single_row();
    ASSERT_GE(row, 0);
    EXPECT_EQ(ink_count(0xC4), CP437_GLYPH_WIDTH);
    EXPECT_EQ(CP437_FONT[0xC4][row], 0xFF);
    EXPECT_EQ(CP437_FONT[0xC5][row], 0xFF);
    EXPECT_EQ(std::popcount(single_column_bits()), 2);
    for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) {
        EXPECT_EQ(CP437_FONT[0xB3][y], single_column_bits()) << y;
        if (y != row) {
            EXPECT_EQ(CP437_FONT[0xC5][y], single_column_bits()) << y;
        }
    }
}

TEST(Cp437Font, DoubleVerticalRunsFromTopToBottom) {
    EXPECT_EQ(std::popcount(double_column_bits()), 4);
    for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) EXPECT_EQ(CP437_FONT[0xBA][y], double_column_bits()) << y;
}

// Each box-drawing character by its arms up, down, left and right (0 none, 1 single, 2 double) and whether
// the centre pixel, where the single lines cross, has ink: a single line ending on the side of a double
// line stops at it, one ending where a double line turns closes the corner across the centre.
struct BoxCase {
    int code;
    const char* arms;
};

const BoxCase BOX_CASES[] = {
    {0xB3, "1100#"}, {0xB4, "1110#"}, {0xB5, "1120#"}, {0xB6, "2210."}, {0xB7, "0210#"}, {0xB8, "0120#"},
    {0xB9, "2220."}, {0xBA, "2200."}, {0xBB, "0220."}, {0xBC, "2020."}, {0xBD, "2010#"}, {0xBE, "1020#"},
    {0xBF, "0110#"}, {0xC0, "1001#"}, {0xC1, "1011#"}, {0xC2, "0111#"}, {0xC3, "1101#"}, {0xC4, "0011#"},
    {0xC5, "1111#"}, {0xC6, "1102#"}, {0xC7, "2201."}, {0xC8, "2002."}, {0xC9, "0202."}, {0xCA, "2022."},
    {0xCB, "0222."}, {0xCC, "2202."}, {0xCD, "0022."}, {0xCE, "2222."}, {0xCF, "1022."}, {0xD0, "2011#"},
    {0xD1, "0122."}, {0xD2, "0211#"}, {0xD3, "2001#"}, {0xD4, "1002#"}, {0xD5, "0102#"}, {0xD6, "0201#"},
    {0xD7, "2211#"}, {0xD8, "1122#"}, {0xD9, "1010#"}, {0xDA, "0101#"},
};

uint8_t expected_top_or_bottom(char arm) {
    return arm == '1' ? single_column_bits() : arm == '2' ? double_column_bits() : 0;
}

// The rows where a left or right edge column has ink, as a 16-bit mask.
unsigned edge_rows(int code, uint8_t column_bit) {
    unsigned rows = 0;
    for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) {
        if (CP437_FONT[code][y] & column_bit) rows |= 1u << y;
    }
    return rows;
}

unsigned expected_side(char arm) {
    unsigned single = edge_rows(0xC4, 0x80);
    unsigned doubled = edge_rows(0xCD, 0x80);
    return arm == '1' ? single : arm == '2' ? doubled : 0;
}

// Along every edge of the cell a box character has exactly the pixels of its arm's line, so that it meets
// the arm of any neighbour seamlessly.
TEST(Cp437Font, BoxLinesMeetTheirNeighboursAtTheCellEdges) {
    EXPECT_EQ(std::popcount(expected_side('1')), 1);
    EXPECT_EQ(std::popcount(expected_side('2')), 2);
    for (const BoxCase& c : BOX_CASES) {
        EXPECT_EQ(CP437_FONT[c.code][0], expected_top_or_bottom(c.arms[0])) << std::hex << c.code << " up";
        EXPECT_EQ(CP437_FONT[c.code][CP437_GLYPH_HEIGHT - 1], expected_top_or_bottom(c.arms[1]))
            << std::hex << c.code << " down";
        EXPECT_EQ(edge_rows(c.code, 0x80), expected_side(c.arms[2])) << std::hex << c.code << " left";
        EXPECT_EQ(edge_rows(c.code, 0x01), expected_side(c.arms[3])) << std::hex << c.code << " right";
    }
}

TEST(Cp437Font, JunctionsFillOrLeaveTheCentreAsTheyShould) {
    const int row = single_row();
    for (const BoxCase& c : BOX_CASES) {
        bool ink = (CP437_FONT[c.code][row] & single_column_bits()) != 0;
        EXPECT_EQ(ink, c.arms[4] == '#') << std::hex << c.code;
    }
}

TEST(Cp437Font, DoubleCornersAreClosedAndCrossingsOpen) {
    // ╔: the outer line turns at the upper left, the inner line at the lower right of the centre.
    const uint8_t left_line = static_cast<uint8_t>(std::bit_floor(double_column_bits()));
    int outer_row = std::countr_zero(expected_side('2'));
    EXPECT_EQ(CP437_FONT[0xC9][outer_row], static_cast<uint8_t>(left_line | (left_line - 1)));
    // ╬: no pixel at the centre, where the four corners leave a gap.
    int centre_row = single_row();
    EXPECT_EQ(CP437_FONT[0xCE][centre_row] & single_column_bits(), 0);
}

TEST(Cp437Font, ShadesAreDitherPatternsThatTile) {
    const int cell_pixels = CP437_GLYPH_WIDTH * CP437_GLYPH_HEIGHT;
    EXPECT_EQ(ink_count(0xB0), cell_pixels / 4);
    EXPECT_EQ(ink_count(0xB1), cell_pixels / 2);
    EXPECT_EQ(ink_count(0xB2), cell_pixels * 3 / 4);
    for (int code : {0xB0, 0xB1, 0xB2}) {
        // A period of two rows divides the cell height, so the pattern runs on into the cell below.
        for (int y = 0; y + 2 < CP437_GLYPH_HEIGHT; ++y)
            EXPECT_EQ(CP437_FONT[code][y], CP437_FONT[code][y + 2]);
    }
    // The medium shade is a checkerboard, also across the boundary to the next cell on the right.
    for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) {
        uint8_t row = CP437_FONT[0xB1][y];
        EXPECT_TRUE(row == 0x55 || row == 0xAA) << y;
        EXPECT_NE(row & 0x01, 0x01 & (row >> 7)) << y;
    }
}

TEST(Cp437Font, BlocksFillTheirPartOfTheCell) {
    for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) {
        bool lower = y >= CP437_GLYPH_HEIGHT / 2;
        EXPECT_EQ(CP437_FONT[0xDB][y], 0xFF) << y;
        EXPECT_EQ(CP437_FONT[0xDC][y], lower ? 0xFF : 0x00) << y;
        EXPECT_EQ(CP437_FONT[0xDD][y], 0xF0) << y;
        EXPECT_EQ(CP437_FONT[0xDE][y], 0x0F) << y;
        EXPECT_EQ(CP437_FONT[0xDF][y], lower ? 0x00 : 0xFF) << y;
    }
}

std::string as_text(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

TEST(Cp437Utf8, CodesTranslateToTheirCharacters) {
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {0xC9, as_text(u8"╔")},
        {0x80, as_text(u8"Ç")},
        {0xE1, as_text(u8"ß")},
        {0x01, as_text(u8"☺")},
        {0x7F, as_text(u8"⌂")},
        {0xB0, as_text(u8"░")},
        {0xCD, as_text(u8"═")},
        {0xE3, as_text(u8"π")},
        {0xFB, as_text(u8"√")},
        {0x9E, as_text(u8"₧")},
        {0xFF, as_text(u8"\u00a0")},
        {'A', "A"},
        {0x07, "\a"},
        {0x08, "\b"},
        {0x09, "\t"},
        {0x0A, "\n"},
        {0x0D, "\r"},
        {0x1B, as_text(u8"←")},
        {0x00, " "},
    };
    for (const Case& c : cases) EXPECT_EQ(CP437_TO_UTF8[c.code], c.text) << "code " << c.code;
}

// Decodes one UTF-8 sequence that must make up the whole string; -1 if it does not.
long decode_single(const std::string& text) {
    if (text.empty()) return -1;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t length = byte(0) < 0x80 ? 1 : (byte(0) >> 5) == 0x6 ? 2 : (byte(0) >> 4) == 0xE ? 3 : 0;
    if (length == 0 || text.size() != length) return -1;
    long value = length == 1 ? byte(0) : length == 2 ? (byte(0) & 0x1F) : (byte(0) & 0x0F);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) >> 6) != 0x2) return -1;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return value;
}

TEST(Cp437Utf8, EveryCodeIsOneCharacterAndTheTableHasNoRepeats) {
    std::set<long> seen;
    for (int code = 0; code < 256; ++code) {
        ASSERT_NE(CP437_TO_UTF8[code], nullptr) << code;
        long value = decode_single(CP437_TO_UTF8[code]);
        ASSERT_GE(value, 0) << "code " << code;
        if (code >= 0x80) {
            EXPECT_GE(value, 0xA0) << "code " << code;
        }
        // Code 0 is a space like code 32; every other code is a character of its own.
        if (code != 0) {
            EXPECT_TRUE(seen.insert(value).second) << "code " << code << " repeats U+" << std::hex << value;
        }
    }
}

TEST(Cp437FontGenerator, WritesTheCommittedFile) {
#ifndef MAKE_CP437_FONT_BUILT
    GTEST_SKIP() << "make_cp437_font is not built (no FreeType)";
#else
    expect_generator_writes_committed_file("make_cp437_font", "platform/internal/cp437_font.cpp");
#endif
}

TEST(Cp437FontGenerator, FailsClearlyWithoutItsFonts) {
#ifndef MAKE_CP437_FONT_BUILT
    GTEST_SKIP() << "make_cp437_font is not built (no FreeType)";
#else
    expect_generator_fails_without_fonts("make_cp437_font");
#endif
}

} // namespace
