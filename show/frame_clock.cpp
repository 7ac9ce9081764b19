#include "show/frame_clock.h"

#include "platform/clock.h"
#include "platform/trace.h"
#include "show/show_exit.h"

// tick_count: the timer's routine (and the reset at start-up); the rest: the program's thread.
FrameClock frame_clock = {{0}, 0, 0, 1};

void tick_callback() {
    frame_clock.tick_count.fetch_add(1);
}

void reset_frame_clock() {
    frame_clock.tick_count.store(0);
    frame_clock.mark = frame_clock.tick_count.load();
}

void wait_tick() {
    // The machine clock's wait for a changed value blocks until the timer's routine has run.
    clock_wait_change(frame_clock.tick_count, frame_clock.tick_count.load());
}

void wait_frame() {
    wait_tick();
    const uint32_t now = frame_clock.tick_count.load();
    frame_clock.elapsed = now - frame_clock.mark;
    frame_clock.mark = now;
}

void restart_frame_clock() {
    frame_clock.mark = frame_clock.tick_count.load();
}

void wait_ticks(int16_t n) {
    if (n <= 0) return;
    trace_event("wait", "ticks=%d", int(n));
    for (int16_t i = 0; i < n; ++i) {
        wait_tick();
        abort_if_key();
    }
}
