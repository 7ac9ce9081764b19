// Standard input on Windows: a console's Ctrl+C is handled on a thread of its own and ends the read
// with the end of input, after which the program's next wait serves the request.
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/internal/platform_internal.h"

bool console_input_interactive() {
    return isatty(STDIN_FILENO);
}

int console_read_input_byte() {
    const int c = std::getc(stdin);
    platform_serve_stop_requests();
    return c == EOF ? -1 : c;
}
