// Where a program finds its data files: the folder --data names, else the current folder, else the
// data set installed beside the program (share/vek42 next to its bin folder).
#pragma once

#include <string>

// The installed data set's folder for the running program ("" when the program's place is unknown).
std::string installed_data_folder();
// Changes into the folder of the program's data files (a list ended by nullptr): data_dir when given,
// else the current folder when it holds any of them, else the installed data set. A folder that holds
// some of the files is the program's: the program's own messages speak for those it lacks. False after
// a one-line message naming --data, or saying why the folder cannot be entered.
bool enter_data_folder(const char* program, const std::string& data_dir, const char* const* data_files);
