/*
 * Checks that the clock calls timers at their exact machine times, ends its waits where it should
 * and counts refreshes from the same time. Callbacks run inside the clock's wait calls and note
 * what happened through a context pointer, which the test reads once the wait returns. The clock
 * is shared and keeps its time from test to test, so each test counts from the current time or
 * refresh. Timers are removed before the test ends, because their contexts are its local
 * variables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"

namespace {

struct Delivery {
    int timer;
    MachineTime at;
};
struct Recorder {
    std::vector<Delivery> deliveries;
    int timer = 0;
};
// A timer callback gets a single pointer, so this joins the shared recorder with the name of the
// timer that fired.
struct TimerTag {
    Recorder* recorder;
    int name;
};
// Inside a callback clock_now() gives the time the timer was due, not the end of the wait that is
// running it.
void record(void* context) {
    auto* tag = static_cast<TimerTag*>(context);
    tag->recorder->deliveries.push_back({tag->name, clock_now()});
}

// Timer 1 is due at 0, 300 and 600 after t0, timer 2 at 0, 200, 400 and 600. Both ties go to timer
// 1, which was created first, and a timer due exactly at the end of the wait still runs.
TEST(VirtualClock, DeliversTimersInTimeOrderWithTiesInCreationOrder) {
    Recorder recorder;
    TimerTag a{&recorder, 1}, b{&recorder, 2};
    const MachineTime t0 = clock_now() + 1000;
    const int ta = clock_add_timer(t0, 300, record, &a);
    const int tb = clock_add_timer(t0, 200, record, &b);
    clock_wait_until(t0 + 600);
    clock_remove_timer(ta);
    clock_remove_timer(tb);
    const std::vector<std::pair<int, MachineTime>> expected = {
        {1, t0}, {2, t0}, {2, t0 + 200}, {1, t0 + 300}, {2, t0 + 400}, {1, t0 + 600}, {2, t0 + 600}};
    ASSERT_EQ(recorder.deliveries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder.deliveries[i].timer, expected[i].first) << i;
        EXPECT_EQ(recorder.deliveries[i].at, expected[i].second) << i;
    }
    EXPECT_EQ(clock_now(), t0 + 600);
}

void count_up(void* context) {
    static_cast<std::atomic<uint32_t>*>(context)->fetch_add(1);
}

TEST(VirtualClock, WaitForAChangeEndsAtTheTimerThatMadeIt) {
    std::atomic<uint32_t> ticks{0};
    const int64_t k = clock_refresh_count() + 1;
    const int timer =
        clock_add_timer(refresh_start(k) - RETRACE_TIMER_LEAD, REFRESH_PERIOD, count_up, &ticks);
    for (int i = 1; i <= 70; ++i) {
        const uint32_t before = ticks.load();
        // Returns once the counter differs from before. Exactly one more tick shows that the wait
        // did not run on to a later timer.
        clock_wait_change(ticks, before);
        EXPECT_EQ(ticks.load(), before + 1);
        // Wait i ends at refresh k + i - 1, less the lead: the first at k, the 70th at k + 69.
        EXPECT_EQ(clock_now(), refresh_start(k + i - 1) - RETRACE_TIMER_LEAD);
    }
    clock_remove_timer(timer);
    const uint32_t after = ticks.load();
    clock_wait_for(REFRESH_PERIOD * 10);
    EXPECT_EQ(ticks.load(), after); // a removed timer is never called again
}

TEST(VirtualClock, RefreshCountFollowsMachineTime) {
    const int64_t k = clock_refresh_count() + 5;
    // One unit before its start, refresh k has not begun; at its start it already counts.
    clock_wait_until(refresh_start(k) - 1);
    EXPECT_EQ(clock_refresh_count(), k - 1);
    clock_wait_until(refresh_start(k));
    EXPECT_EQ(clock_refresh_count(), k);
    EXPECT_NEAR(REFRESH_HZ, 70.086, 0.0005);
    // Machine time counts dot clocks, so a second is DOT_CLOCK_HZ units.
    EXPECT_EQ(machine_time_from_ms(2000), 2 * DOT_CLOCK_HZ);
}

// No refresh observer here: a wait of years passes its refreshes in one step, and a timer far ahead
// (inside the wait, and once again past it) still runs at its exact time.
TEST(VirtualClock, ALongWaitReachesAFarTimerAtItsTimeAndEndsAtItsEnd) {
    Recorder recorder;
    TimerTag far{&recorder, 1};
    const MachineTime year = 365 * 24 * 3600 * DOT_CLOCK_HZ;
    const MachineTime start = clock_now();
    const MachineTime first = start + 3 * year + 12345;
    // Due 3 and 23 years after the start, plus 12345 units; the next time, at 43 years, lies
    // beyond the wait of 30, which leaves two deliveries.
    const int timer = clock_add_timer(first, 20 * year, record, &far);
    clock_wait_until(start + 30 * year);
    clock_remove_timer(timer);
    ASSERT_EQ(recorder.deliveries.size(), 2u);
    EXPECT_EQ(recorder.deliveries[0].at, first);
    EXPECT_EQ(recorder.deliveries[1].at, first + 20 * year);
    EXPECT_EQ(clock_now(), start + 30 * year);
    EXPECT_EQ(clock_refresh_count(), (start + 30 * year) / REFRESH_PERIOD);
}

} // namespace
