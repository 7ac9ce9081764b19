// The installed data set on Windows: the files beside the programs, as the zip unpacks them, so that
// a program started by a double-click (in another current folder) finds them.
#include "platform/host/system.h"

std::string system_installed_data_folder(const std::string& program_folder) {
    return program_folder;
}
