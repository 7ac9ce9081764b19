// The real clock's pause: its own program, since it starts the process's one clock in real time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/internal/clock_internal.h"

namespace {

constexpr MachineTime TIMER_PERIOD = DOT_CLOCK_HZ / 1000; // 1 ms

struct PauseRecord {
    std::atomic<uint32_t> calls{0};
    std::vector<bool> told; // what the pause listener heard
};
PauseRecord pause_record;

void count_call(void*) {
    pause_record.calls.fetch_add(1);
}
void listen(bool paused) {
    pause_record.told.push_back(paused);
}
// The calls a timer from `first` every TIMER_PERIOD owes by machine time `now`.
int64_t due_calls(MachineTime first, MachineTime now) {
    return int64_t((now - first) / TIMER_PERIOD) + 1;
}
void host_sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// While paused, machine time stands and no timer runs; afterwards time goes on from where it stood
// and the timer has run once for each of its times up to now: the pause is no lost time to catch up.
TEST(RealClockPause, StopsMachineTimeAndTimersAndGoesOnWhereItStood) {
    clock_start(ClockKind::real);
    clock_set_pause_listener(listen);
    const MachineTime first = clock_now() + TIMER_PERIOD;
    const int timer = clock_add_timer(first, TIMER_PERIOD, count_call, nullptr);
    clock_wait_for(machine_time_from_ms(50));

    clock_pause();
    const MachineTime stood = clock_now();
    host_sleep_ms(20); // a routine that was running as the pause began has ended
    const uint32_t calls_in_pause = pause_record.calls.load();
    host_sleep_ms(300);
    EXPECT_EQ(clock_now(), stood);
    EXPECT_EQ(pause_record.calls.load(), calls_in_pause);
    clock_resume();
    EXPECT_LT(clock_now() - stood, machine_time_from_ms(20));

    clock_wait_for(machine_time_from_ms(50));
    const int64_t due_now = due_calls(first, clock_now());
    // The timer's thread may run behind the test's on a loaded machine: give it time to reach its
    // times up to now before counting what it missed.
    for (int waited = 0; waited < 2000 && int64_t(pause_record.calls.load()) < due_now - 5; ++waited)
        host_sleep_ms(1);
    clock_remove_timer(timer);
    const int64_t due_at_removal = due_calls(first, clock_now());
    EXPECT_LE(int64_t(pause_record.calls.load()), due_at_removal);
    EXPECT_GE(int64_t(pause_record.calls.load()), due_now - 5);
    EXPECT_EQ(pause_record.told, (std::vector<bool>{true, false}));
    clock_stop();
}

} // namespace
