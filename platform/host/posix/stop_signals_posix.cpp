// The stop signals on Linux: SIGINT, SIGTERM and SIGHUP ask a headless run to end; in a window, where
// SDL makes SIGINT and SIGTERM its quit event, SIGHUP and SIGQUIT ask for the window's close. The
// handlers restart the interrupted calls, so that the program's reads and writes go on until it acts
// on the request at its next refresh (a wait for input is a poll, which a signal interrupts).
#include <csignal>
#include <initializer_list>

#include "platform/internal/stop_requests.h"

namespace {

extern "C" void on_stop_signal(int number) {
    if (!stop_request_record_signal(number)) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

extern "C" void on_close_signal(int number) {
    if (!stop_request_record_close(number)) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

// A signal that the program was started with ignored stays ignored (nohup's hang-up, the interrupt of
// a shell's background job): whoever started it asked for that.
void catch_unless_ignored(std::initializer_list<int> numbers, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : numbers) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

} // namespace

void stop_requests_catch_signals() {
    catch_unless_ignored({SIGINT, SIGTERM, SIGHUP}, on_stop_signal);
}

void stop_requests_catch_close_signals() {
    catch_unless_ignored({SIGHUP, SIGQUIT}, on_close_signal);
}
