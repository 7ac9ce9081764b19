// The machine clock: stands in for the timer chip and the display's refresh timing.
//
// Real time: machine time is the host's steady clock since start; timers run on an interrupt thread.
// Virtual time: machine time moves only inside the program's waits, from event to event; timers and
// the refresh observer run on the program's own thread, so a run is deterministic.
// Page time: the virtual clock's steps, each taken only once the host's steady clock has reached it;
// the wait for it goes through the host's sleep, which in a browser tab returns to the page's event
// loop (there is no interrupt thread to run the timers there).
// In both, the refresh observer (the adapter's scan-out) runs on the program's thread: in virtual time
// at each refresh start in time order with the timers, in real time whenever a wait wakes.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal/clock_internal.h"
#include "platform/platform.h"
#include "platform/threads.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr MachineTime VIRTUAL_TICK_PATIENCE = 3600 * DOT_CLOCK_HZ;
// With nobody to show a refresh to, a real-time wait still wakes this often (about a quarter of a
// second) to serve stop requests through the wait hook.
constexpr MachineTime UNOBSERVED_WAKE_PERIOD = 16 * REFRESH_PERIOD;
// Real time: a frame whose pacing deadline is at most this far ahead (about a millisecond) is copied at
// once rather than wake the program's thread once more for it; the deadlines keep their cadence, so
// the frame rate stays what it is. Twice the retrace timer's lead: the frame drawn after a retrace
// timer's tick is due at the refresh it announces.
constexpr MachineTime REAL_PACE_SLACK = 2 * RETRACE_TIMER_LEAD;

struct Timer {
    int id;
    MachineTime next;
    MachineTime period;
    TimerRoutine routine;
    void* context;
};

// The clock's state. Timers are written by the program's thread (add/remove) and read by the
// interrupt thread in real time; the mutex guards them and `virtual_now`.
struct ClockState {
    ClockKind kind = ClockKind::virtual_time;
    MachineTime virtual_now = 0;
    SteadyClock::time_point real_start = SteadyClock::now();
    std::mutex mutex;
    std::condition_variable timers_changed; // wakes the interrupt thread
    std::condition_variable timer_ran;      // wakes the program's waits, only when one is due
    // What a real-time wait on timer_ran waits for: a changed value, or the end of a timer's run.
    const std::atomic<uint32_t>* awaited_value = nullptr;
    uint32_t awaited_old = 0;
    int removals_waiting = 0;
    std::vector<Timer> timers;
    int next_timer_id = 1;
    int running_timer_id = 0;
    std::thread interrupt_thread;
    bool stopping = false;
    std::thread::id interrupt_thread_id;
    int64_t refreshes_observed = 0; // refresh starts handed to the observer so far
    RefreshObserver observer = nullptr;
    void (*wait_hook)() = nullptr;
    MachineTime pace_interval = REFRESH_PERIOD;
    MachineTime pace_last = -1;
    // Real time, the program's thread: the machine time that its last blocking wait since the last
    // paced frame waited for (a deadline, or the due time of the timer that ended it); -1: none.
    MachineTime waited_until = -1;
    MachineTime last_timer_due = 0;                    // the due time of the timer run last; under the mutex
    void (*host_sleep)(double milliseconds) = nullptr; // page time only; nullptr: the thread sleeps
    std::condition_variable pause_ended;               // wakes the program's real-time waits
    void (*pause_listener)(bool paused) = nullptr;
    // A pause of the real clock, under its own lock since real_now() reads it with or without the
    // mutex held: machine time stands at `frozen_at` (-1: running); `paused_ns` is the host time
    // that all pauses so far took out of machine time.
    std::mutex pause_lock;
    MachineTime frozen_at = -1;
    int64_t paused_ns = 0;
    SteadyClock::time_point pause_began;
};
ClockState clock_state;

MachineTime real_now() {
    std::lock_guard<std::mutex> lock(clock_state.pause_lock);
    if (clock_state.frozen_at >= 0) return clock_state.frozen_at;
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - clock_state.real_start)
            .count() -
        clock_state.paused_ns;
    return ns * 1007 / 40000; // 25.175 MHz = 1007 / 40000 units per nanosecond
}

SteadyClock::time_point real_time_of(MachineTime t) {
    std::lock_guard<std::mutex> lock(clock_state.pause_lock);
    return clock_state.real_start + std::chrono::nanoseconds(clock_state.paused_ns + t * 40000 / 1007);
}

bool real_clock_paused() {
    std::lock_guard<std::mutex> lock(clock_state.pause_lock);
    return clock_state.frozen_at >= 0;
}

// Real time: returns once the clock is not paused.
void wait_out_pause() {
    std::unique_lock<std::mutex> lock(clock_state.mutex);
    clock_state.pause_ended.wait(lock, [] { return !real_clock_paused(); });
}

// Index of the earliest timer (ties: the older one), or -1. Called with the mutex held.
int earliest_timer() {
    int best = -1;
    for (size_t i = 0; i < clock_state.timers.size(); ++i) {
        const Timer& t = clock_state.timers[i];
        if (best < 0 || t.next < clock_state.timers[size_t(best)].next ||
            (t.next == clock_state.timers[size_t(best)].next && t.id < clock_state.timers[size_t(best)].id))
            best = int(i);
    }
    return best;
}

// Runs the timer due at clock_state.timers[index]: advances it first, so the routine may add or
// remove timers. Called with the lock held; releases it around the routine.
void run_timer(std::unique_lock<std::mutex>& lock, int index) {
    Timer& t = clock_state.timers[size_t(index)];
    const TimerRoutine routine = t.routine;
    void* const context = t.context;
    clock_state.running_timer_id = t.id;
    clock_state.last_timer_due = t.next;
    t.next += t.period;
    lock.unlock();
    routine(context);
    lock.lock();
    clock_state.running_timer_id = 0;
    // Most routines change nothing a wait is waiting for: the program sleeps on through them.
    const bool awaited_change =
        clock_state.awaited_value && clock_state.awaited_value->load() != clock_state.awaited_old;
    if (!awaited_change && clock_state.removals_waiting == 0) return;
    // Woken after the lock is free, the waiter does not block again at once on the lock. Taken above,
    // the lock has already let a waiter that saw the old value go into its wait.
    lock.unlock();
    clock_state.timer_ran.notify_all();
    lock.lock();
}

void interrupt_thread_main() {
    std::unique_lock<std::mutex> lock(clock_state.mutex);
    while (!clock_state.stopping) {
        const int index = earliest_timer();
        if (index < 0 || real_clock_paused()) {
            clock_state.timers_changed.wait(lock);
            continue;
        }
        const MachineTime due = clock_state.timers[size_t(index)].next;
        if (real_now() < due) {
            clock_state.timers_changed.wait_until(lock, real_time_of(due));
            continue;
        }
        run_timer(lock, index);
    }
}

void notify_observer_until(int64_t refresh_count) {
    while (clock_state.refreshes_observed < refresh_count) {
        const int64_t k = clock_state.refreshes_observed++;
        if (clock_state.observer) clock_state.observer(k);
    }
}

// The time of the clock's next step: the next event, or `limit` when none comes before it.
MachineTime next_step_time(MachineTime limit) {
    std::lock_guard<std::mutex> lock(clock_state.mutex);
    const int index = earliest_timer();
    MachineTime t = std::min(limit, refresh_start(clock_state.refreshes_observed));
    if (index >= 0) t = std::min(t, clock_state.timers[size_t(index)].next);
    return std::max(t, clock_state.virtual_now);
}

void host_sleep(double milliseconds) {
    if (clock_state.host_sleep)
        clock_state.host_sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds));
}

// Page time: waits until the host's time has reached the clock's next step.
void follow_host_time(MachineTime limit) {
    for (;;) {
        const MachineTime target = next_step_time(limit);
        const MachineTime now = real_now();
        if (now >= target) return;
        host_sleep(double(target - now) * 1000.0 / double(DOT_CLOCK_HZ));
    }
}

// Virtual and page time: delivers the next event at or before `limit` and returns true, or moves the
// clock to `limit` and returns false when there is none.
bool virtual_step(MachineTime limit) {
    if (clock_state.wait_hook) clock_state.wait_hook();
    if (clock_state.kind == ClockKind::page) follow_host_time(limit);
    std::unique_lock<std::mutex> lock(clock_state.mutex);
    const MachineTime next_refresh = refresh_start(clock_state.refreshes_observed);
    const int index = earliest_timer();
    const MachineTime next_timer = index < 0 ? limit + 1 : clock_state.timers[size_t(index)].next;
    if (next_refresh <= limit && next_refresh <= next_timer) {
        if (!clock_state.observer) {
            // Nobody looks at a refresh: the clock passes every one up to the next event at once.
            const int64_t last = std::min(limit, next_timer) / REFRESH_PERIOD;
            clock_state.virtual_now = std::max(clock_state.virtual_now, refresh_start(last));
            clock_state.refreshes_observed = last + 1;
            return true;
        }
        clock_state.virtual_now = std::max(clock_state.virtual_now, next_refresh);
        lock.unlock();
        notify_observer_until(clock_state.refreshes_observed + 1);
        return true;
    }
    if (next_timer <= limit) {
        clock_state.virtual_now = std::max(clock_state.virtual_now, next_timer);
        run_timer(lock, index);
        return true;
    }
    if (limit > clock_state.virtual_now) clock_state.virtual_now = limit;
    return false;
}

// Real time: when a wait wakes though its end has not come: at the next refresh for the observer;
// with none, only now and then for the wait hook.
MachineTime next_real_wake(MachineTime now) {
    if (clock_state.observer) return refresh_start(now / REFRESH_PERIOD + 1);
    return now + UNOBSERVED_WAKE_PERIOD;
}

// Real time: hands the refreshes begun so far to the observer.
void real_catch_up() {
    if (clock_state.wait_hook) clock_state.wait_hook();
    notify_observer_until(clock_refresh_count() + 1);
}

void start_interrupt_thread() {
    if (!clock_state.interrupt_thread.joinable()) {
        // Real time has no way without the thread that runs its interrupts.
        std::string reason;
        if (!thread_start(clock_state.interrupt_thread, interrupt_thread_main, reason)) {
            const std::string message = "cannot start the clock's thread: " + reason + "\n";
            platform_fatal(MessageStream::standard_error, message.c_str());
        }
        clock_state.interrupt_thread_id = clock_state.interrupt_thread.get_id();
        // An exit that does not come through platform_exit (a host library ending the process when
        // its display goes away) still ends the interrupt thread before the statics go.
        std::atexit(clock_stop);
    }
}

} // namespace

void clock_start(ClockKind kind) {
    clock_state.kind = kind;
    clock_state.real_start = SteadyClock::now();
    if (kind == ClockKind::real) start_interrupt_thread();
}

void clock_continue_in(ClockKind kind) {
    if (kind == clock_state.kind) return;
    {
        std::lock_guard<std::mutex> lock(clock_state.mutex);
        // Real time is counted from real_start: put it where machine time now stands (rounded up, so
        // that machine time never goes back).
        const auto reached = std::chrono::nanoseconds((clock_state.virtual_now * 40000 + 1006) / 1007);
        std::lock_guard<std::mutex> pause(clock_state.pause_lock);
        clock_state.real_start = SteadyClock::now() - reached;
        clock_state.paused_ns = 0;
        clock_state.kind = kind;
    }
    if (kind == ClockKind::real) start_interrupt_thread();
}

void clock_set_host_sleep(void (*sleep)(double milliseconds)) {
    clock_state.host_sleep = sleep;
}

void clock_stop() {
    {
        std::lock_guard<std::mutex> lock(clock_state.mutex);
        clock_state.stopping = true;
        clock_state.timers.clear();
    }
    clock_state.timers_changed.notify_all();
    if (!clock_state.interrupt_thread.joinable()) return;
    if (std::this_thread::get_id() == clock_state.interrupt_thread_id)
        clock_state.interrupt_thread
            .detach(); // an exit from a timer routine: the thread ends with the process
    else
        clock_state.interrupt_thread.join();
}

bool clock_is_virtual() {
    return clock_state.kind == ClockKind::virtual_time;
}

MachineTime clock_now() {
    if (clock_state.kind == ClockKind::real) return real_now();
    std::lock_guard<std::mutex> lock(clock_state.mutex);
    return clock_state.virtual_now;
}

MachineTime clock_host_now() {
    return clock_state.kind == ClockKind::virtual_time ? clock_now() : real_now();
}

int64_t clock_refresh_count() {
    return clock_now() / REFRESH_PERIOD;
}

void clock_set_refresh_observer(RefreshObserver observer) {
    clock_state.observer = observer;
}

void clock_set_wait_hook(void (*hook)()) {
    clock_state.wait_hook = hook;
}

int clock_add_timer(MachineTime first, MachineTime period, TimerRoutine fn, void* context) {
    std::lock_guard<std::mutex> lock(clock_state.mutex);
    const int id = clock_state.next_timer_id++;
    clock_state.timers.push_back(Timer{id, first, period > 0 ? period : 1, fn, context});
    clock_state.timers_changed.notify_all();
    return id;
}

void clock_remove_timer(int timer_id) {
    std::unique_lock<std::mutex> lock(clock_state.mutex);
    std::erase_if(clock_state.timers, [timer_id](const Timer& t) { return t.id == timer_id; });
    if (std::this_thread::get_id() != clock_state.interrupt_thread_id) {
        ++clock_state.removals_waiting;
        clock_state.timer_ran.wait(lock, [timer_id] { return clock_state.running_timer_id != timer_id; });
        --clock_state.removals_waiting;
    }
    clock_state.timers_changed.notify_all();
}

bool clock_has_timers() {
    std::lock_guard<std::mutex> lock(clock_state.mutex);
    return !clock_state.timers.empty();
}

void clock_wait_until(MachineTime t) {
    if (clock_state.kind != ClockKind::real) {
        while (virtual_step(t)) {
        }
        return;
    }
    for (;;) {
        wait_out_pause();
        real_catch_up();
        const MachineTime now = real_now();
        if (now >= t) return;
        clock_state.waited_until = t;
        std::this_thread::sleep_until(real_time_of(std::min(t, next_real_wake(now))));
    }
}

void clock_wait_for(MachineTime duration) {
    clock_wait_until(clock_now() + duration);
}

void clock_fail_no_timer() {
    platform_fatal(MessageStream::standard_error,
                   "machine clock: the program waits for a timer tick that no running timer delivers\n");
}

void clock_wait_change(const std::atomic<uint32_t>& value, uint32_t old) {
    if (clock_state.kind != ClockKind::real) {
        // Virtual time never stands still, so a tick that no timer delivers would be waited for
        // forever; an hour of machine time without it ends the program with a message instead (in
        // page time too: its steps are the virtual clock's).
        const MachineTime give_up = clock_now() + VIRTUAL_TICK_PATIENCE;
        while (value.load() == old) {
            if (!clock_has_timers() || clock_now() >= give_up) clock_fail_no_timer();
            virtual_step(give_up);
        }
        return;
    }
    for (;;) {
        wait_out_pause();
        real_catch_up();
        if (value.load() != old) return;
        std::unique_lock<std::mutex> lock(clock_state.mutex);
        clock_state.awaited_value = &value;
        clock_state.awaited_old = old;
        if (clock_state.timer_ran.wait_until(lock, real_time_of(next_real_wake(real_now())),
                                             [&value, old] { return value.load() != old; }))
            clock_state.waited_until = clock_state.last_timer_due;
        clock_state.awaited_value = nullptr;
    }
}

bool clock_frame_interval_fits(double frames_per_second) {
    return frames_per_second > 0 &&
           double(DOT_CLOCK_HZ) / frames_per_second + 0.5 <= double(LONGEST_FRAME_INTERVAL);
}

void clock_set_machine_fps(double frames_per_second) {
    if (!(frames_per_second > 0))
        clock_state.pace_interval = 0;
    else if (!clock_frame_interval_fits(frames_per_second))
        clock_state.pace_interval = LONGEST_FRAME_INTERVAL;
    else
        clock_state.pace_interval = MachineTime(double(DOT_CLOCK_HZ) / frames_per_second + 0.5);
}

MachineTime clock_frame_interval() {
    return clock_state.pace_interval;
}

void clock_pace_frame() {
    const MachineTime interval = clock_state.pace_interval;
    if (interval <= 0) return;
    const MachineTime now = clock_now();
    const bool real = clock_state.kind == ClockKind::real;
    // When the frame was ready in machine time: as in virtual time, where drawing takes none, at the
    // end of the wait that it followed; the host's lateness in waking and its drawing time do not
    // move the cadence (in virtual time the two are the same).
    const MachineTime ready = real && clock_state.waited_until >= 0 ? clock_state.waited_until : now;
    const MachineTime deadline = clock_state.pace_last + interval;
    if (clock_state.pace_last < 0 || deadline <= ready) {
        // The program waited or rendered slowly since the last frame: this one is ready now, and the
        // next one costs a whole interval from here.
        clock_state.pace_last = ready;
    } else {
        if (deadline - now > (real ? REAL_PACE_SLACK : 0)) clock_wait_until(deadline);
        // The frames keep the cadence of their deadlines, so that a real-time wake-up's few
        // microseconds of lateness do not add up from frame to frame.
        clock_state.pace_last = deadline;
    }
    clock_state.waited_until = -1;
}

void clock_service() {
    if (clock_state.kind == ClockKind::real) real_catch_up();
}

void clock_set_pause_listener(void (*listener)(bool paused)) {
    clock_state.pause_listener = listener;
}

void clock_pause() {
    if (clock_state.kind == ClockKind::real) {
        const MachineTime now = real_now();
        std::lock_guard<std::mutex> lock(clock_state.pause_lock);
        if (clock_state.frozen_at >= 0) return;
        clock_state.frozen_at = now;
        clock_state.pause_began = SteadyClock::now();
    }
    if (clock_state.pause_listener) clock_state.pause_listener(true);
}

void clock_resume() {
    if (clock_state.kind == ClockKind::real) {
        {
            std::lock_guard<std::mutex> lock(clock_state.pause_lock);
            if (clock_state.frozen_at < 0) return;
            // Machine time goes on from where it stood: the host time from the start, less every
            // pause, lands on frozen_at again (to the nanosecond's rounding).
            clock_state.paused_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         SteadyClock::now() - clock_state.pause_began)
                                         .count();
            clock_state.frozen_at = -1;
        }
        // Taken and let go so that a thread that saw the pause under it is already waiting.
        { std::lock_guard<std::mutex> lock(clock_state.mutex); }
        clock_state.timers_changed.notify_all();
        clock_state.pause_ended.notify_all();
    }
    if (clock_state.pause_listener) clock_state.pause_listener(false);
}
