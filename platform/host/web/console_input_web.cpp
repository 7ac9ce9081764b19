// Standard input in the browser build: the page hands the answers over a line at a time, and no
// signal comes while the show waits for one.
#include <cstdio>

#include "platform/console.h"

int console_read_input_byte() {
    const int c = std::getc(stdin);
    return c == EOF ? -1 : c;
}
