// Answers on a POSIX system: from the terminal, where the wait is a poll that a signal interrupts
// (poll is never restarted), and from the window's keys, looked at once a refresh, so that the
// window goes on showing the question meanwhile.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/internal/host.h"
#include "platform/internal/keyboard_buffer.h"
#include "platform/internal/platform_internal.h"
#include "platform/keyboard.h"

namespace {

constexpr int STOP_CHECK_MS = 200; // a signal that came just before the wait began is seen this late

// A byte of standard input if one is there within `wait_ms`: the byte, -1 at the end of input, or
// -2 when none came.
int terminal_byte(int wait_ms) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, wait_ms);
    if (ready <= 0) return -2; // none yet, or a signal: the caller looks at the stop requests
    unsigned char byte = 0;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    return n < 0 && errno == EINTR ? -2 : -1;
}

constexpr uint8_t ESCAPE = 27; // also the window's close

// A key of the window as a byte of an answer, echoed on the text screen; -2 for a key that is none
// (an extended key: 0 and its scan code). Escape, or the window's close, ends the input and stays
// pending: the menu keeps its settings and the program sees the key as its own.
int window_byte() {
    if (keyboard_buffer_front() == ESCAPE) return -1;
    const uint8_t code = key_read();
    if (code == 0) {
        key_read();
        return -2;
    }
    const char typed[2] = {code == '\r' ? '\n' : char(code), '\0'};
    console_write_prompt(typed);
    return typed[0];
}

} // namespace

bool console_input_interactive() {
    return isatty(STDIN_FILENO) || host().takes_keys;
}

int console_read_input_byte() {
    const bool window = host().takes_keys;
    const bool terminal = isatty(STDIN_FILENO) || !window;
    for (;;) {
        platform_serve_stop_requests();
        if (window && key_pending()) {
            if (const int byte = window_byte(); byte != -2) return byte;
            continue;
        }
        if (terminal) {
            if (const int byte = terminal_byte(window ? 0 : STOP_CHECK_MS); byte != -2) return byte;
        }
        if (window) clock_wait_until(refresh_start(clock_refresh_count() + 1));
    }
}
