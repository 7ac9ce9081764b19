// Answers in the browser build: the page hands them over a line at a time on standard input, and no
// signal comes while the show waits for one.
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"

bool console_input_interactive() {
    return isatty(STDIN_FILENO);
}

int console_read_input_byte() {
    const int c = std::getc(stdin);
    return c == EOF ? -1 : c;
}
