// The mixing thread: a queue of targets, taken one at a time.
#include "kit/mixing_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/threads.h"

namespace {

// A thread that sleeps is woken once a few targets wait, not for each: in a virtual run the program
// posts one at every refresh, and waking the thread for each costs the program's thread a system
// call at every refresh. The targets and their order stay the same; a wait for idle wakes it first.
constexpr size_t TARGETS_PER_WAKE = 8;

// The queue, guarded by `lock`: posted by the program's thread (in a virtual run the clock's timers
// run there), taken by the mixing thread.
struct MixingThreadState {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<int64_t> targets;
    bool busy = false;
    bool ending = false;
    void (*render)(int64_t target) = nullptr;
    std::thread thread;
};
MixingThreadState mixing;

void mixing_main() {
    std::unique_lock<std::mutex> guard(mixing.lock);
    for (;;) {
        mixing.changed.wait(guard, [] { return mixing.ending || !mixing.targets.empty(); });
        if (mixing.targets.empty()) return;
        const int64_t target = mixing.targets.front();
        mixing.targets.pop_front();
        mixing.busy = true;
        guard.unlock();
        mixing.render(target);
        guard.lock();
        mixing.busy = false;
        mixing.changed.notify_all();
    }
}

} // namespace

void mixing_thread_start(void (*render)(int64_t target)) {
    if (mixing.thread.joinable()) return;
    mixing.render = render;
    mixing.ending = false;
    thread_start(mixing.thread, mixing_main); // refused, the output mixes in step on the clock's thread
}

bool mixing_thread_running() {
    return mixing.thread.joinable();
}

void mixing_thread_post(int64_t target) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(mixing.lock);
        mixing.targets.push_back(target);
        wake = mixing.targets.size() >= TARGETS_PER_WAKE;
    }
    if (wake) mixing.changed.notify_all();
}

void mixing_thread_wait_idle() {
    if (!mixing.thread.joinable()) return;
    std::unique_lock<std::mutex> guard(mixing.lock);
    if (!mixing.targets.empty()) mixing.changed.notify_all(); // a few may wait for their batch
    mixing.changed.wait(guard, [] { return mixing.targets.empty() && !mixing.busy; });
}

void mixing_thread_stop() {
    if (!mixing.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(mixing.lock);
        mixing.ending = true;
    }
    mixing.changed.notify_all();
    mixing.thread.join();
}
