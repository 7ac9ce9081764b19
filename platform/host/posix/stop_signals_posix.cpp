// Stop signals on a POSIX system, by sigaction: a handler that restarts the interrupted calls, so that
// the program's reads and writes go on until it acts on the request at its next refresh.
#include <signal.h>

#include <initializer_list>

#include "platform/internal/stop_signals.h"

namespace {

// A signal that the program was started with ignored stays ignored (nohup's hang-up, the interrupt of
// a shell's background job): whoever started it asked for that.
void catch_unless_ignored(int number, const struct sigaction& action) {
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    sigaction(number, &action, nullptr);
}

} // namespace

void stop_signals_catch(StopSignals set, void (*handler)(int number)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (set == StopSignals::headless_stop) {
        for (int number : {SIGINT, SIGTERM, SIGHUP}) catch_unless_ignored(number, action);
    } else {
        for (int number : {SIGHUP, SIGQUIT}) catch_unless_ignored(number, action);
    }
}

void stop_signal_raise_default(int number) {
    signal(number, SIG_DFL);
    raise(number);
}
