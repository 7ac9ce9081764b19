// What the platform's start-up records for the rest of the platform.
#pragma once

void platform_set_program_name(const char* name);
// Ends the run through the one exit path when a signal or a failed output asked for it; called by the
// program's thread in its waits (nothing once the run is ending).
void platform_serve_stop_requests();
