// The frame pacing in real time: its own program, since it starts the process's one clock in real time.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>

#include "platform/clock.h"
#include "platform/internal/clock_internal.h"

namespace {

// How much sooner than its deadline a real-time frame may be copied, at most (twice the clock's slack:
// the cadence may also start that much early).
constexpr MachineTime EARLY_AT_MOST = 4 * RETRACE_TIMER_LEAD;

std::atomic<uint32_t> ticks{0};

void tick(void*) {
    ticks.fetch_add(1);
}

// The times this thread gave up the processor of its own accord: its wake-ups.
long thread_wake_ups() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// A show's frame loop: each frame waits for the retrace timer's tick, shortly before the refresh
// it announces, and is presented at once: one wake-up of the program's thread a frame, whichever of
// the refresh wait or the tick set the cadence.
TEST(RealClockPace, AFrameAfterARetraceTickWakesTheThreadOnce) {
    constexpr int FRAMES = 40;
    clock_start(ClockKind::real);
    const int64_t next = clock_refresh_count() + 2;
    const int timer =
        clock_add_timer(refresh_start(next) - RETRACE_TIMER_LEAD, REFRESH_PERIOD, tick, nullptr);
    clock_wait_until(refresh_start(next - 1)); // the cadence starts on a refresh, as after a retrace wait
    clock_pace_frame();
    const long before = thread_wake_ups();
    for (int i = 0; i < FRAMES; ++i) {
        clock_wait_change(ticks, ticks.load());
        clock_pace_frame();
    }
    const long wake_ups = thread_wake_ups() - before;
    clock_remove_timer(timer);
    EXPECT_GE(wake_ups, FRAMES - 1);
    EXPECT_LE(wake_ups, FRAMES + FRAMES / 4); // a few more where the lock was busy
}

// Frames drawn without a wait keep the machine's frame rate exactly, at the default and at a lower one.
TEST(RealClockPace, FramesWithoutWaitsKeepTheFrameInterval) {
    clock_start(ClockKind::real);
    for (const double fps : {REFRESH_HZ, REFRESH_HZ / 2}) {
        constexpr int FRAMES = 20;
        clock_set_machine_fps(fps);
        clock_pace_frame();
        const MachineTime first = clock_now();
        clock_pace_frame();
        for (int i = 0; i < FRAMES; ++i) clock_pace_frame();
        EXPECT_GE(clock_now() - first, FRAMES * clock_frame_interval() - EARLY_AT_MOST) << fps;
    }
    clock_set_machine_fps(REFRESH_HZ);
}

// Frames that wait for a tick at every refresh but run at half its rate keep the lower rate: a wait
// does not make a frame due sooner.
TEST(RealClockPace, AFrameRateBelowTheTicksHoldsAfterEachTick) {
    constexpr int FRAMES = 12;
    clock_start(ClockKind::real);
    clock_set_machine_fps(REFRESH_HZ / 2);
    const MachineTime first = refresh_start(clock_refresh_count() + 1) - RETRACE_TIMER_LEAD;
    const int timer = clock_add_timer(first, REFRESH_PERIOD, tick, nullptr);
    clock_wait_change(ticks, ticks.load());
    clock_pace_frame();
    for (int i = 0; i < FRAMES; ++i) {
        clock_wait_change(ticks, ticks.load());
        clock_pace_frame();
    }
    const MachineTime span = clock_now() - first;
    clock_remove_timer(timer);
    clock_set_machine_fps(REFRESH_HZ);
    EXPECT_GE(span, FRAMES * 2 * REFRESH_PERIOD - EARLY_AT_MOST);
}

} // namespace
