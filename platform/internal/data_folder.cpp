// Finds the data folder: DOS programs read their files from the current folder; an installed copy
// also finds the data set installed with it.
#include "platform/internal/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/host/system.h"
#include "platform/internal/program_folder.h"

namespace {

// One file found is enough, and a list holding only its nullptr end finds none. With the
// error_code overload, a folder that cannot be looked into counts as not holding the file instead
// of throwing.
bool holds_any(const std::string& folder, const char* const* files) {
    std::error_code error;
    for (const char* const* file = files; *file; ++file)
        if (std::filesystem::exists(std::filesystem::path(folder) / *file, error)) return true;
    return false;
}

// Puts the separator before every name but the first: "A.DAT", "B.DAT", nullptr gives "A.DAT,
// B.DAT".
std::string listed(const char* const* files) {
    std::string list;
    for (const char* const* file = files; *file; ++file) list.append(list.empty() ? "" : ", ").append(*file);
    return list;
}

// The folders tried, each with what it is (and whether it is there at all), and the way to name one.
void report_no_data_folder(const char* program, const char* const* data_files, const std::string& installed) {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    std::string tried = here + " (the current folder)";
    // An empty name means the program's own place is unknown, so only the current folder is
    // reported as tried.
    if (!installed.empty())
        tried += ", " + installed + " (the installed data set" +
                 (std::filesystem::is_directory(installed, error) ? "" : ", which does not exist") + ")";
    std::fprintf(stderr,
                 "%s: its data files (%s) are in none of the folders tried: %s; run %s in the folder of its "
                 "data files or name that folder with --data=DIR\n",
                 program, listed(data_files).c_str(), tried.c_str(), program);
}

} // namespace

std::string installed_data_folder() {
    const std::string folder = program_folder();
    if (folder.empty()) return "";
    return system_installed_data_folder(folder);
}

bool enter_data_folder(const char* program, const std::string& data_dir, const char* const* data_files) {
    std::string folder = data_dir;
    // The search runs only when no folder was given and there is a list to look for. A given
    // data_dir is not checked for the files, and a null list leaves the program where it is.
    if (folder.empty() && data_files && !holds_any(".", data_files)) {
        const std::string installed = installed_data_folder();
        if (installed.empty() || !holds_any(installed, data_files)) {
            report_no_data_folder(program, data_files, installed);
            return false;
        }
        folder = installed;
    }
    // Still empty here means stay in the current folder; chdir("") would fail. The change holds
    // for the whole process, so relative paths opened later start from the new folder.
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot enter the data folder %s: %s\n", program, folder.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}
