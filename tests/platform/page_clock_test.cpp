// The page clock, the browser build's clock, run natively: its own program, since it changes the
// process's one clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace {

struct PageClockRecord {
    int host_sleeps = 0;
    std::vector<MachineTime> ticks;
};
PageClockRecord page_record;

void counting_sleep(double milliseconds) {
    ++page_record.host_sleeps;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds));
}

void note_tick(void*) {
    page_record.ticks.push_back(clock_now());
}

// Steps like the virtual clock once the host's time has come, and sleeps through the host.
TEST(PageClock, StepsOnTheHostsTimeAndSleepsThroughTheHost) {
    clock_set_host_sleep(counting_sleep);
    const auto began = std::chrono::steady_clock::now();
    clock_start(ClockKind::page);
    EXPECT_FALSE(clock_is_virtual()); // the host's audio may play
    const int timer = clock_add_timer(refresh_start(1), REFRESH_PERIOD, note_tick, nullptr);
    clock_wait_until(refresh_start(4));
    const auto elapsed = std::chrono::steady_clock::now() - began;
    clock_remove_timer(timer);

    // Each tick at exactly its machine time, in order, as in virtual time...
    ASSERT_EQ(page_record.ticks.size(), 4u);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(page_record.ticks[size_t(k - 1)], refresh_start(k)) << k;
    EXPECT_EQ(clock_now(), refresh_start(4));
    // ...but not before the host's time has reached it, having waited through the host's sleep.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count(),
              refresh_start(4) * 40000 / 1007);
    EXPECT_GT(page_record.host_sleeps, 0);
}

} // namespace
