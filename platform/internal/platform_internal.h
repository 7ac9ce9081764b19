// What the platform's start-up records for the rest of the platform.
#pragma once

#include <string>

void platform_set_program_name(const char* name);
void platform_set_song_position_shown(bool shown);
bool platform_song_position_shown();
// Ends the run through the one exit path when a signal or a failed output asked for it; called by the
// program's thread in its waits (nothing once the run is ending).
void platform_serve_stop_requests();
// Ends the run through the one exit path for a failure that happens outside the program's course
// (an output, the display): the message, once, and status 1. Also while the run is already ending:
// the end goes on from where it was.
[[noreturn]] void platform_end_for_failure(const std::string& message);
