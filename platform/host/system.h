// The few calls that differ between the systems the programs run on: one file per system in
// host/posix/ (Linux) and host/windows/, chosen by the build. The rest of the platform is portable C++.
// (The file readers' and the outputs' opening, platform/files.h and internal/output_file.h, and the
// stop signals, internal/stop_requests.h, have their system files there too.)
#pragma once

#include <string>

// The calling thread yields to the others of the program: niceness as on Linux (0 to 19, higher is
// lower). A system that refuses leaves the thread as it was.
void system_lower_thread_priority(int niceness);
// Keeps the system's sound library (ALSA on Linux, which SDL loads) from writing to the terminal.
void system_silence_sound_library();
// Whether the terminal takes UTF-8 (the text screen's code page 437 is then written as Unicode);
// otherwise its bytes go out as they are.
bool system_terminal_is_utf8();
// Where the data set is installed for a program in program_folder (with a trailing separator): the
// share/vek42 folder of the program's prefix on Linux, the program's own folder on Windows.
std::string system_installed_data_folder(const std::string& program_folder);
