// The machine clock: the one time base of the emulated PC.
//
// Machine time counts periods of the VGA's 25.175 MHz dot clock, so that a display refresh
// (800 x 449 dots, 70.086 Hz) is an exact whole number of units. Refresh k starts at k * REFRESH_PERIOD.
//
// Three clocks stand behind this interface, chosen once at start-up:
// - real: machine time follows the host's steady clock; timer events ("interrupts") run on a
//   thread of their own, asynchronously to the program, as the timer chip's interrupts did;
// - virtual: the machine is infinitely fast; time moves only while the program waits, jumping from
//   one event to the next, and events run on the program's thread inside its waits. A virtual run
//   is fully deterministic;
// - page: for a host whose program must not block and has no second thread (a browser tab): events
//   run on the program's thread inside its waits, in time order, as in virtual time, but each step of
//   the clock first waits until the host's time has reached it, so the machine runs at real speed.
//   That wait hands control to the host (clock_set_host_sleep); machine time moves inside the waits.
// Every wait blocks the thread (a sleep or a condition wait), never a spin.
#pragma once

#include <atomic>
#include <cstdint>

using MachineTime = int64_t;

constexpr MachineTime DOT_CLOCK_HZ = 25175000;
constexpr MachineTime REFRESH_PERIOD = 800 * 449;
constexpr double REFRESH_HZ = double(DOT_CLOCK_HZ) / double(REFRESH_PERIOD);
// The vertical retrace (input status bit 3) is set during the first two scan lines of a refresh.
constexpr MachineTime RETRACE_LENGTH = 2 * 800;
// A retrace timer fires this long before the refresh it announces (sixteen scan lines).
constexpr MachineTime RETRACE_TIMER_LEAD = 16 * 800;

constexpr MachineTime machine_time_from_ms(int64_t ms) {
    return ms * (DOT_CLOCK_HZ / 1000);
}

enum class ClockKind { real, virtual_time, page };

// Chooses the clock; called once by the platform's start-up before anything waits.
void clock_start(ClockKind kind);
bool clock_is_virtual();
// The page clock's way of waiting: gives control to the host for about `milliseconds` (the host's
// event loop runs meanwhile). Set by the host backend that needs the page clock, before clock_start.
void clock_set_host_sleep(void (*sleep)(double milliseconds));

// Machine time now, and the number of refreshes begun since program start (refresh 0 begins at 0).
MachineTime clock_now();
int64_t clock_refresh_count();
// The host's time as machine time: what page time follows and catches up with after a stall (the
// program's steps may lag behind it meanwhile); in real time clock_now, in virtual time clock_now. For
// an output that plays in step with the machine while the program's steps catch up.
MachineTime clock_host_now();
// The time at which refresh k begins.
constexpr MachineTime refresh_start(int64_t k) {
    return k * REFRESH_PERIOD;
}

// Timer events. A timer calls fn(context) at first, first + period, first + 2 period, ... until it is
// removed. In real time the call comes from the clock's interrupt thread; in virtual time from inside a
// wait of the program's thread. Events are delivered in time order (ties in the order of creation).
// After clock_remove_timer returns, the routine is not running and is never called again.
using TimerRoutine = void (*)(void* context);
int clock_add_timer(MachineTime first, MachineTime period, TimerRoutine fn, void* context);
void clock_remove_timer(int timer_id);

// Blocks until machine time t (returns at once if t has passed).
void clock_wait_until(MachineTime t);
// Blocks for a duration of machine time.
void clock_wait_for(MachineTime duration);
// Blocks until value differs from old. The value is written by a timer routine.
void clock_wait_change(const std::atomic<uint32_t>& value, uint32_t old);

// Emulated machine speed: returns no earlier than 1/N s of machine time after the previous call
// returned. The frame presentation calls it before it copies a frame, so that two frames are copied at
// least 1/N s apart and, at the default N, every frame is on screen for a refresh. N comes from
// --machine-fps (0: no limit). In real time the interval is counted from the end of the wait that a
// frame followed, as in virtual time, where drawing takes no time; and a frame less than about a
// millisecond from its time is let go at once rather than wake the thread again (the frames keep
// their cadence, so the rate stays N).
void clock_pace_frame();
// The longest frame interval the pacing keeps (a day of machine time): far enough from the 64-bit
// limit that deadlines a frame ahead never overflow. A slower speed is refused by the options; the
// setter keeps any value it is given within it (0, negative or not a number: no limit).
constexpr MachineTime LONGEST_FRAME_INTERVAL = 24 * 3600 * DOT_CLOCK_HZ;
bool clock_frame_interval_fits(double frames_per_second);
void clock_set_machine_fps(double frames_per_second);
// The interval the pacing keeps between two frames (0: no limit).
MachineTime clock_frame_interval();

// The one routine told when the machine pauses (true) and goes on (false), on the program's thread:
// the sound output that plays on a device of its own stops and goes on with the clock.
void clock_set_pause_listener(void (*listener)(bool paused));
