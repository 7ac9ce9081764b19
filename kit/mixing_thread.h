// A thread of its own for an output's mixing: it runs render(target) for each target in the order they
// were posted, so that the program's thread goes on meanwhile. The output waits for it to be idle
// before anything that changes or reads the mixer, so the mixer sees the same pulls, in the same
// order, as if the program's thread made them.
#pragma once

#include <cstdint>

// Where the system refuses a thread, none runs: the caller renders each target itself.
void mixing_thread_start(void (*render)(int64_t target));
bool mixing_thread_running();
void mixing_thread_post(int64_t target);
// Returns once every posted target has been rendered.
void mixing_thread_wait_idle();
// Renders what was posted and ends the thread.
void mixing_thread_stop();
