// The --phases list: each phase's name, first refresh and number of frames, written at the end of the
// quiet run that found them.
#pragma once

// Writes the list to the standard output.
void phase_list_write();
