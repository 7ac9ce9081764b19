// Standard input on a POSIX system: the wait is a poll that a signal interrupts (poll is never
// restarted), so that a stop request is served while the program waits for a person's answer.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/internal/platform_internal.h"

namespace {
constexpr int STOP_CHECK_MS = 200; // a signal that came just before the wait began is seen this late
} // namespace

int console_read_input_byte() {
    for (;;) {
        platform_serve_stop_requests();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, STOP_CHECK_MS);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        unsigned char byte = 0;
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}
