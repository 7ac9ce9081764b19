// The system's signals as the stop requests use them: the numbers that ask a run to end, and their
// handlers. Each system has its own (platform/host/posix on a POSIX system).
#pragma once

// The signals that ask a headless run to end (an interrupt, a termination, a hang-up), and those that
// a window's library leaves to the default action although they, too, ask the program to end (a
// hang-up, a quit): the window treats them as its close.
enum class StopSignals { headless_stop, window_close };

// From now on the signals of the set call handler(number).
void stop_signals_catch(StopSignals set, void (*handler)(int number));
// Gives a signal its default action and raises it: a second request while the first is pending ends
// the process at once.
void stop_signal_raise_default(int number);
