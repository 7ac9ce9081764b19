// The DOS console: the standard streams and the text screen of mode 3.
//
// What a program writes goes to the host's standard stream (code page 437 translated to UTF-8 when the
// locale's character set is UTF-8, raw bytes otherwise) and, while the display is in text mode, onto
// the 80 x 25 text screen that the window shows.
#include "platform/console.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437_font.h"
#include "platform/host/system.h"
#include "platform/start_point.h"
#include "platform/vga.h"

namespace {

constexpr uint8_t DEFAULT_ATTRIBUTE = 0x07; // light grey on black

// The text screen and the stream translation choice; written by the program's thread only.
struct ConsoleState {
    TextScreen screen;
    int utf8 = -1; // -1: not yet decided
};
ConsoleState console;

bool locale_is_utf8() {
    if (console.utf8 < 0) {
        console.utf8 = system_terminal_is_utf8();
    }
    return console.utf8 != 0;
}

void write_stream(std::FILE* stream, const char* bytes, size_t count) {
    if (!locale_is_utf8()) {
        std::fwrite(bytes, 1, count, stream);
    } else {
        // Every code has its own character; the table keeps bell, backspace, tab, line feed and carriage
        // return as control characters, so no other byte reaches the terminal as a control code.
        for (size_t i = 0; i < count; ++i) std::fputs(CP437_TO_UTF8[uint8_t(bytes[i])], stream);
    }
    std::fflush(stream);
}

void scroll_up() {
    TextScreen& s = console.screen;
    std::memmove(s.character[0], s.character[1], sizeof s.character[0] * (TEXT_ROWS - 1));
    std::memmove(s.attribute[0], s.attribute[1], sizeof s.attribute[0] * (TEXT_ROWS - 1));
    std::memset(s.character[TEXT_ROWS - 1], ' ', TEXT_COLUMNS);
    std::memset(s.attribute[TEXT_ROWS - 1], DEFAULT_ATTRIBUTE, TEXT_COLUMNS);
}

void new_line() {
    TextScreen& s = console.screen;
    s.cursor_column = 0;
    if (++s.cursor_row == TEXT_ROWS) {
        scroll_up();
        s.cursor_row = TEXT_ROWS - 1;
    }
}

// The teletype output of DOS: line feed as carriage return plus line feed (text-mode streams), tab to
// the next multiple of 8, backspace one cell back, bell silent.
void put_on_screen(uint8_t c) {
    TextScreen& s = console.screen;
    switch (c) {
    case '\n':
        new_line();
        return;
    case '\r':
        s.cursor_column = 0;
        return;
    case '\b':
        if (s.cursor_column > 0) --s.cursor_column;
        return;
    case '\a':
        return;
    case '\t':
        do put_on_screen(' ');
        while (s.cursor_column % 8 != 0);
        return;
    default:
        break;
    }
    s.character[s.cursor_row][s.cursor_column] = c;
    s.attribute[s.cursor_row][s.cursor_column] = DEFAULT_ATTRIBUTE;
    if (++s.cursor_column == TEXT_COLUMNS) new_line();
}

void write_screen(const char* bytes, size_t count) {
    if (vga_current_mode() != VIDEO_MODE_TEXT) return;
    for (size_t i = 0; i < count; ++i) put_on_screen(uint8_t(bytes[i]));
}

} // namespace

void console_clear_text_screen() {
    std::memset(console.screen.character, ' ', sizeof console.screen.character);
    std::memset(console.screen.attribute, DEFAULT_ATTRIBUTE, sizeof console.screen.attribute);
    console.screen.cursor_row = 0;
    console.screen.cursor_column = 0;
}

const TextScreen& console_text_screen() {
    return console.screen;
}

bool console_text_screen_blank() {
    for (const auto& row : console.screen.character)
        for (uint8_t c : row)
            if (c != ' ' && c != 0) return false;
    return true;
}

void console_write(const char* bytes, size_t count) {
    if (!output_quiet()) write_stream(stdout, bytes, count); // the text screen keeps it all the same
    write_screen(bytes, count);
}

void console_write_text(const char* zero_terminated) {
    console_write(zero_terminated, std::strlen(zero_terminated));
}

void console_write_prompt(const char* zero_terminated) {
    const size_t count = std::strlen(zero_terminated);
    write_stream(stdout, zero_terminated, count);
    write_screen(zero_terminated, count);
}

void console_write_error(const char* bytes, size_t count) {
    write_stream(stderr, bytes, count);
    write_screen(bytes, count);
}

void console_write_error_text(const char* zero_terminated) {
    console_write_error(zero_terminated, std::strlen(zero_terminated));
}
