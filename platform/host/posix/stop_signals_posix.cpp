// The stop signals on Linux: SIGINT, SIGTERM and SIGHUP ask the run to end.
#include <csignal>

#include "platform/internal/stop_requests.h"

namespace {

extern "C" void on_stop_signal(int number) {
    if (!stop_request_record_signal(number)) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

} // namespace

void stop_requests_catch_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}
