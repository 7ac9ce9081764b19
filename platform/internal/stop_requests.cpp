// Stop requests: a caught signal's number and the first output failure's message. (The signals
// are caught by each system's own file: host/posix/stop_signals_posix.cpp,
// host/windows/stop_signals_windows.cpp.)
#include "platform/internal/stop_requests.h"

#include <atomic>
#include <mutex>

namespace {

// Written by the signal handlers (the signal, the close) and by any thread that writes an output (the
// failure).
struct StopRequestState {
    std::atomic<int> signal{0};
    std::atomic<int> close_signal{0};
    std::atomic<bool> failed{false};
    std::mutex failure_lock;
    std::string failure;
};
StopRequestState stop_requests;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler stores without a lock");
} // namespace

bool stop_request_record_signal(int number) {
    int none = 0;
    return stop_requests.signal.compare_exchange_strong(none, number);
}

bool stop_request_record_close(int number) {
    int none = 0;
    return stop_requests.close_signal.compare_exchange_strong(none, number);
}

bool stop_request_close() {
    return stop_requests.close_signal.load() != 0;
}

int stop_request_signal() {
    return stop_requests.signal.load();
}

void stop_request_output_failed(const std::string& message) {
    std::lock_guard<std::mutex> guard(stop_requests.failure_lock);
    if (stop_requests.failed.exchange(true)) return;
    stop_requests.failure = message;
}

std::string stop_request_failure() {
    if (!stop_requests.failed.load()) return {};
    std::lock_guard<std::mutex> guard(stop_requests.failure_lock);
    return stop_requests.failure;
}
