// What the platform's own modules need of the clock beyond its public interface.
#pragma once

#include <cstdint>

#include "platform/clock.h"

// Called with each refresh index k in order, on the program's thread, at (virtual) or soon after
// (real) the start of refresh k: the adapter's scan-out. None (nullptr): nothing shows or records a
// refresh, and a virtual-time wait passes the refreshes up to its next event in one step.
using RefreshObserver = void (*)(int64_t k);
void clock_set_refresh_observer(RefreshObserver observer);
// Called on the program's thread at every step of its waits (and at clock_service), with or without an
// observer: where a run ended from outside (a signal, a failed output) is acted on.
void clock_set_wait_hook(void (*hook)());
// Real time: hands the refreshes begun so far to the observer (the machine's service calls it, so
// that the window follows a program that does not wait). Virtual time: nothing.
void clock_service();
bool clock_has_timers();
// Goes on in another clock from the machine time reached: a run whose quiet prelude ran in virtual
// time continues in real (or page) time from there, its timers and refreshes where they were.
void clock_continue_in(ClockKind kind);
// Pause (the window's hotkey): in real time machine time stands still from clock_pause to
// clock_resume and then goes on from where it stood, so no timer event is lost or run late; in
// virtual time it stands still anyway while the program's thread is held. Either way the pause
// listener is told.
void clock_pause();
void clock_resume();
// Ends the interrupt thread; called by platform_exit.
void clock_stop();
// A virtual-time wait for a tick that no timer delivered in an hour of machine time.
[[noreturn]] void clock_fail_no_timer();
