// The DOS console: the standard streams and text mode 3's screen (the keyboard: keyboard.h).
#pragma once

#include <cstddef>
#include <cstdint>

// Program text to standard output (and to the text screen while the display is in text mode 3).
// The bytes are code page 437; on a terminal whose locale is UTF-8 they are translated.
void console_write(const char* bytes, size_t count);
void console_write_text(const char* zero_terminated);
// Text that asks the person at the terminal for an answer (the sound set-up menu): the same, but on
// standard output also while a later start keeps the run's output back, since the run waits for it.
void console_write_prompt(const char* zero_terminated);
// The same for standard error.
void console_write_error(const char* bytes, size_t count);
void console_write_error_text(const char* zero_terminated);

// Whether a person can answer a question: standard input is a terminal, or a window takes keys.
bool console_input_interactive();
// One byte of an answer, waited for (-1 at the end of input): from standard input when it is a
// terminal (or when no window takes keys), and from the window's keys (Enter as a line end, each
// shown on the text screen as a terminal echoes it). A signal that asks the run to end, while it
// waits, ends it through the one exit path, as at a refresh.
int console_read_input_byte();

// The text screen of mode 3: 80 x 25 cells of character and attribute, and the cursor.
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
struct TextScreen {
    uint8_t character[TEXT_ROWS][TEXT_COLUMNS];
    uint8_t attribute[TEXT_ROWS][TEXT_COLUMNS];
    int cursor_row;
    int cursor_column;
};
const TextScreen& console_text_screen();
void console_clear_text_screen();
// True while no cell of the text screen shows a character.
bool console_text_screen_blank();
