/*
 * Checks the console from two sides: the bytes it sends to standard output and standard error,
 * caught by making the call in a child process, and the character cells it keeps in text mode,
 * read back row by row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/vga.h"
#include "tests/support/subprocess.h"

namespace {

std::string screen_row(int row) {
    const TextScreen& s = console_text_screen();
    return std::string(reinterpret_cast<const char*>(s.character[row]), TEXT_COLUMNS);
}

TEST(Console, CodePage437BecomesUtf8InAUtf8Locale) {
    const ChildResult utf8 = run_in_child([] {
        setenv("LC_ALL", "C.UTF-8", 1);
        console_write_text("A\xC9\xCD\xBB\x80\xE1\x01\x1B\n");
    });
    EXPECT_EQ(utf8.out, "A╔═╗Çß☺←\n");
    const ChildResult raw = run_in_child([] {
        setenv("LC_ALL", "C", 1);
        console_write_text("A\xC9\n");
    });
    EXPECT_EQ(raw.out, "A\xC9\n");
}

TEST(Console, TextModeShowsWhatIsWrittenAndScrolls) {
    vga_set_mode(VIDEO_MODE_TEXT);
    console_write_text("Prepare\n\tx");
    EXPECT_EQ(screen_row(0).substr(0, 8), "Prepare ");
    // The newline starts row 1 at column 0 and the tab moves on to column 8, so x is the ninth
    // character.
    EXPECT_EQ(screen_row(1).substr(0, 9), "        x");
    for (int i = 0; i < 30; ++i) console_write_text("\n");
    EXPECT_EQ(console_text_screen().cursor_row, TEXT_ROWS - 1);
    // Thirty newlines from row 1 push the first line off the top, leaving blanks.
    EXPECT_EQ(screen_row(0), std::string(TEXT_COLUMNS, ' '));
    vga_set_mode(VIDEO_MODE_13H);
    console_write_text("not on the graphics screen");
    vga_set_mode(VIDEO_MODE_TEXT);
    EXPECT_EQ(screen_row(0), std::string(TEXT_COLUMNS, ' '));
}

TEST(Console, ErrorTextGoesToStandardError) {
    const ChildResult result = run_in_child([] { console_write_error_text("Sound Kit Error: OK\n"); });
    EXPECT_EQ(result.err, "Sound Kit Error: OK\n");
    EXPECT_EQ(result.out, "");
}

} // namespace
