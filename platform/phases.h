// The named phases of a show as the platform sees them. The show's runner marks the start of each
// phase: a `phase` line in the trace, a row of the --phases list, and the point where
// --start-at=NAME begins the run's output.
#pragma once

void phase_begin(const char* name);
