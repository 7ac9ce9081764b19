// Where a program finds its data files: the folder --data names, else the current folder, else the
// data set installed beside the program (share/vek42 next to its bin folder).
#pragma once

#include <string>

// The installed data set's folder for the running program ("" when the program's place is unknown).
std::string installed_data_folder();
// Changes into the folder that holds `data_file`: data_dir when given, else the current folder when it
// holds the file, else the installed data set. False after a one-line message naming --data.
bool enter_data_folder(const char* program, const std::string& data_dir, const char* data_file);
