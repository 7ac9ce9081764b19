// The music demos' frame clock: the tick of the sound kit's retrace timer, once per display refresh,
// and the waits on it.
//
// tick_count is the only value shared with the timer's routine: tick_callback increments it on the
// clock's interrupt thread (real time) or inside the program's waits (virtual time). mark, elapsed and
// speed belong to the program's thread alone; the engine reads elapsed and speed for its overlay.
#pragma once

#include <atomic>
#include <cstdint>

struct FrameClock {
    std::atomic<uint32_t> tick_count; // ticks since the reset at start-up; wraps modulo 2^32
    uint32_t mark;                    // tick_count at the last wait_frame or restart_frame_clock
    uint32_t elapsed;                 // ticks between the last two marks (at least 1 after wait_frame)
    int16_t speed;                    // the timelines' speed factor
};
// The one frame clock of the program.
extern FrameClock frame_clock;

// The retrace timer's routine: one indivisible increment of tick_count, nothing else.
void tick_callback();
// tick_count = 0, then mark = tick_count: once, after the retrace timer has started.
void reset_frame_clock();

// Blocks until tick_count differs from its value at the call. No key test.
void wait_tick();
// wait_tick, then elapsed = tick_count - mark (modulo 2^32) and mark = tick_count.
void wait_frame();
// mark = tick_count; elapsed keeps its value.
void restart_frame_clock();
// n times: wait_tick, then abort_demo if a key is pending. n <= 0 returns at once. Leaves mark and
// elapsed alone.
void wait_ticks(int16_t n);

// The scripts' views of the clock: e, the low 16 bits of elapsed; e8 and s8, the low 8 bits of
// elapsed and speed (angle steps).
inline int16_t elapsed16() {
    return int16_t(uint16_t(frame_clock.elapsed));
}
inline uint8_t elapsed8() {
    return uint8_t(frame_clock.elapsed);
}
inline uint8_t speed8() {
    return uint8_t(frame_clock.speed);
}
