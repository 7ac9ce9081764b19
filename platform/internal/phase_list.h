// The --phases list: each phase's name, first refresh and number of frames, written at the end of the
// quiet run that found them.
#pragma once

#include <string>

// Writes the list to the standard output; false, after a message, for a program without phases.
bool phase_list_write();

// What the run knows of a phase's name: nothing (the program declared no phase table), that the
// table has it, or that it has not.
enum class PhaseName { no_table, in_table, not_in_table };
PhaseName phase_name_known(const std::string& name);
