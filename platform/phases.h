// The named phases of a show as the platform sees them. The show's runner marks the start of each
// phase: a `phase` line in the trace, a row of the --phases list, and the point where
// --start-at=NAME begins the run's output.
#pragma once

void phase_begin(const char* name);
// The show's whole table of phases, told before the first begins: a --start-at that names none of
// them ends the run at once, and one the show ends before is told apart from a name it does not have.
void phase_table_declare(const char* const* names, int count);
