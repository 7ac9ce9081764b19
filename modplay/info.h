// modplay --info: what each file is, as a list of fields, without playing it.
#pragma once

#include <string>
#include <vector>

// Writes each file's description to standard output (a file that cannot be read: the kit's report on
// standard error); returns 0, or 1 when a file could not be read.
int print_module_info(const std::vector<std::string>& files);
