// What ends a run from outside the program's own course: a signal (SIGINT, SIGTERM, SIGHUP) in a
// headless run, and an output file that can no longer be written. Each is recorded where it happens
// (a signal handler, the capture's writer, the sound's thread) and acted on by the program's thread
// at its next refresh, through the one exit path, so that the capture and the trace are finished.
#pragma once

#include <string>

// From now on the three signals ask the run to end; a second one while the first is pending ends the
// process at once (for a program that reaches no refresh).
void stop_requests_catch_signals();
// Records the signal that asks the run to end; false when one was recorded before. Safe in a signal
// handler.
bool stop_request_record_signal(int number);
// In a window: from now on a hang-up or a quit asks for the window's close (as its library makes of
// an interrupt or a termination); a second one while the first is pending ends the process at once.
// (A system without those signals has nothing to catch.)
void stop_requests_catch_close_signals();
// Records a signal that asks for the window's close; false when one was recorded before. Safe in a
// signal handler.
bool stop_request_record_close(int number);
// Whether a signal asked for the window's close.
bool stop_request_close();
// The signal that asked the run to end, or 0.
int stop_request_signal();
// Records a failed output; any thread. The first failure's message is kept.
void stop_request_output_failed(const std::string& message);
// The recorded failure's message, or empty.
std::string stop_request_failure();
