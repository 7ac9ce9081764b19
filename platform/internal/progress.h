// The progress of a long headless run that writes a capture or a video: one line on standard error
// that rewrites itself (the refresh reached of about how many, the show's time, the speed as a
// multiple of real time, what has been written), cleared at the end. Only on a terminal.
#pragma once

#include <cstdint>

// Shows the line from the first refresh on when `wanted` and standard error is a terminal.
// refreshes_about: the run's usual length in refreshes (0: not known).
void progress_start(const char* program, int64_t refreshes_about, bool wanted);
// Refresh k has gone to the outputs (the program's thread); the line changes a few times a second.
void progress_refresh(int64_t k);
// Takes the line off the terminal, before a message and at the end; it comes back at the next change.
void progress_clear();
