// s3mdemo's pieces in the test process: the menu option, the texts and their layout on the text screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/vga.h"
#include "s3mdemo/arguments.h"
#include "s3mdemo/texts.h"

using namespace s3mdemo; // the program's own pieces under test

namespace {

struct MenuCase {
    std::vector<std::string> arguments; // after the program name
    bool menu;
};

TEST(S3mdemoArguments, OnlyAFirstArgumentOfExactlyMinusCAsksForTheMenu) {
    const MenuCase cases[] = {
        {{}, false},      {{"-c"}, true}, {{"-C"}, false},        {{"-c "}, false},     {{"c"}, false},
        {{"-cc"}, false}, {{""}, false},  {{"-c", "more"}, true}, {{"x", "-c"}, false},
    };
    for (const MenuCase& c : cases) {
        std::vector<char*> argv{const_cast<char*>("s3mdemo")};
        for (const std::string& a : c.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        EXPECT_EQ(menu_asked(int(argv.size()) - 1, argv.data()), c.menu)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
}

TEST(S3mdemoTexts, LengthsAreTheShowsOwn) {
    EXPECT_EQ(std::strlen(START_TEXT), 47u);
    EXPECT_EQ(std::string(START_TEXT, 24), "Prepare for the Quonzel!");
    EXPECT_EQ(std::string(START_TEXT + 24), std::string(23, '\n'));
    EXPECT_EQ(std::strlen(TENTACLE_TEXT), 31u);
    EXPECT_EQ(std::strlen(AIM_TEXT), 40u);
}

TEST(S3mdemoTexts, EndLogoIsThreeLinesOfFortySixCharactersBetweenLineFeeds) {
    const std::string logo = END_LOGO;
    ASSERT_EQ(logo.size(), 155u);
    EXPECT_EQ(logo.substr(0, 9), std::string(9, '\n'));
    EXPECT_EQ(logo.substr(149), std::string(6, '\n'));
    const std::string allowed = "\xBA\xD2\xC7\xD0\xD6\xC4\xBF\xD9\xC1\xB4 ";
    for (int line = 0; line < 3; ++line) {
        const std::string text = logo.substr(size_t(9 + 47 * line), 46);
        EXPECT_EQ(text.substr(0, 32), std::string(32, ' '));
        for (char c : text) EXPECT_NE(allowed.find(c), std::string::npos) << line;
        // Each letter stands on a double vertical stroke; the cells between the letters stay empty.
        for (size_t letter : {32u, 37u, 42u})
            EXPECT_NE(std::string("\xBA\xD2\xC7\xD0\xD6").find(text[letter]), std::string::npos);
        EXPECT_EQ(text[36], ' ');
        EXPECT_EQ(text[41], ' ');
        if (line < 2) {
            EXPECT_EQ(logo[size_t(9 + 47 * line + 46)], '\n');
        }
    }
}

// A V narrows to its foot: a first letter whose last row reaches as far right as its first reads as a U.
TEST(S3mdemoTexts, EndLogoFirstLetterNarrowsToItsFoot) {
    const std::string logo = END_LOGO;
    auto right_edge = [&](int line) {
        const std::string letter = logo.substr(size_t(9 + 47 * line + 32), 4);
        return int(letter.find_last_not_of(' '));
    };
    EXPECT_EQ(right_edge(0), 3);
    EXPECT_LT(right_edge(2), right_edge(0));
}

// The end logo stands in rows 10 to 12 and leaves the cursor on row 19.
TEST(S3mdemoTexts, EndLogoInRowsTenToTwelveCursorOnRowNineteen) {
    vga_set_mode(VIDEO_MODE_TEXT);
    console_write_text(END_LOGO);
    console_write_text("\n");
    const TextScreen& screen = console_text_screen();
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const bool in_logo = row >= 9 && row <= 11 && column >= 32 && column <= 45;
            const uint8_t expected = in_logo ? uint8_t(END_LOGO[9 + 47 * (row - 9) + column]) : ' ';
            ASSERT_EQ(screen.character[row][column], expected) << row << "," << column;
        }
    EXPECT_EQ(screen.cursor_row, 18); // row 19 counted from 1
    EXPECT_EQ(screen.cursor_column, 0);
}

// What each line of the credits texture says after each block, with the blocks written in order.
TEST(S3mdemoTexts, CreditBlocksLeaveTheirLinesAsListed) {
    std::string lines[7];
    const char* const after_block[5][7] = {
        {"Credits ", "-------", "", "", "", "", ""},
        {"        ", "  Code  ", "", " Krabol ", "", "", ""},
        {"        ", "Graphix ", "", " Krabol ", "   &    ", "  Wurdl ", ""},
        {" Music  ", "        ", " Fenko  ", "  Rix   ", "   &    ", " Plaset ", "  Dov  "},
        {"        ", " Design ", "        ", "   No   ", "  One!  ", "        ", "       "},
    };
    for (int b = 0; b < S3MDEMO_CREDIT_BLOCK_COUNT; ++b) {
        const CreditBlock& block = S3MDEMO_CREDIT_BLOCKS[b];
        for (int k = 0; k < block.count; ++k) {
            const CreditLine& line = block.lines[k];
            ASSERT_GE(line.line, 0);
            ASSERT_LE(line.line, 6);
            if (k > 0) {
                EXPECT_GT(line.line, block.lines[k - 1].line);
            }
            EXPECT_LE(std::strlen(line.text), line.line == 6 ? 7u : 8u); // the texture's end
            lines[line.line] = line.text;
        }
        for (int l = 0; l < 7; ++l) EXPECT_EQ(lines[l], after_block[b][l]) << b << " " << l;
    }
}

} // namespace
