// What the platform's start-up records for the rest of the platform.
#pragma once

void platform_set_program_name(const char* name);
void platform_set_song_position_shown(bool shown);
bool platform_song_position_shown();
// Ends the run through the one exit path when a signal or a failed output asked for it; called by the
// program's thread in its waits (nothing once the run is ending).
void platform_serve_stop_requests();
