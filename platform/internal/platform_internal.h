// What the platform's start-up records for the rest of the platform.
#pragma once

#include <string>

void platform_set_program_name(const char* name);
bool platform_song_position_shown();
// What the run's sound is, for the kit's lines about it: "the show", or "the song" of a player.
void platform_set_sound_subject(const char* subject);
const char* platform_sound_subject();
// Ends the run through the one exit path when a signal or a failed output asked for it; called by the
// program's thread in its waits (nothing once the run is ending).
void platform_serve_stop_requests();
// Ends the run through the one exit path for a failure that happens outside the program's course
// (an output, the display): the message, once, and status 1. Also while the run is already ending:
// the end goes on from where it was.
[[noreturn]] void platform_end_for_failure(const std::string& message);
