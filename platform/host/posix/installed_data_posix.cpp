// The installed data set on Linux: PREFIX/share/vek42 beside the programs' PREFIX/bin.
#include <filesystem>

#include "platform/host/system.h"

std::string system_installed_data_folder(const std::string& program_folder) {
    const std::filesystem::path bin(program_folder); // with a trailing separator: its parent is bin itself
    return (bin.parent_path().parent_path() / "share/vek42").string();
}
