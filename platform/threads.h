// Starting the program's own threads. A thread the system refuses (a process limit reached) is a
// result to act on, not an exception: each owner either does the work without it or ends the run
// with a message. Whoever starts a thread also stops and joins it on the one exit path, before
// anything it uses goes; none is left joinable to exit() or to a static destructor.
#pragma once

#include <string>
#include <thread>

// Starts main on `thread`; false when the system refuses, with its reason in `reason`.
bool thread_start(std::thread& thread, void (*main)(), std::string& reason);
// The same, for an owner that falls back without a thread and needs no reason.
bool thread_start(std::thread& thread, void (*main)());
