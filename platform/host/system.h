// The few calls that differ between the systems the programs run on: one file per system in
// host/posix/ (Linux) and host/windows/, chosen by the build. The rest of the platform is portable C++.
// (The file readers' and the outputs' opening, platform/files.h and internal/output_file.h, and the
// stop signals, internal/stop_requests.h, have their system files there too.)
#pragma once

#include <cstddef>
#include <cstdint>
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
// True when standard error is a terminal (a person watches it), not a file or a pipe.
bool system_standard_error_is_terminal();
// Large blocks (a megabyte or more) go back to the system when freed, instead of staying in the C
// library's pools: the video's encoders, opened and closed for every run of pictures on many threads,
// would otherwise leave several times the memory in use in per-thread pools.
void system_return_large_blocks();

// Files by name and processes (the native builds': host/*/file_names_* and host/*/processes_*), for
// the capture folder's lock and the run's whole files.
// Creates a new file for writing, never one that has the name already nor through a symbolic link: its
// descriptor (written with internal/output_file.h), or -1 with the system's error number in `error`
// (EEXIST when the name is taken).
int system_open_new_file(const std::string& path, int& error);
// Reads up to `limit` bytes from the start of a file the run made (never through a symbolic link);
// false when it cannot be read.
bool system_read_own_file(const std::string& path, size_t limit, std::string& text);
// Gives a file another name, replacing what had it; false with `reason`.
bool system_rename_file(const std::string& from, const std::string& to, std::string& reason);
// A file without a name in `folder` (ending in a separator, or empty for here), open for writing: it
// gets its name once whole (system_name_unnamed_file), and nothing of it stays if the run stops
// first. Making and naming it changes the folder once, where a temporary name and a rename change it
// twice, each under the folder's lock. -1 where the system or the file system has no such files.
int system_open_unnamed_file(const std::string& folder);
// Names the unnamed file `fd` `path`, never replacing a file of that name; false when it cannot.
bool system_name_unnamed_file(int fd, const std::string& path);
void system_remove_file(const std::string& path);
// The running program's number, unique among those running.
long long system_process_id();
// Whether a process of that number runs (another user's counts).
bool system_process_is_running(long long id);
// system_open_new_file with the reason in words, naming the file (internal/output_file.cpp).
int system_create_new_file(const std::string& path, std::string& reason);

// The video file's (in the builds with one, host/*/video_file_*.cpp).
// Opens a shared library by its file name; nullptr with `reason` when it cannot be loaded.
void* system_open_library(const char* name, std::string& reason);
// The address of a library's function; nullptr when it has none of that name.
void* system_library_function(void* library, const char* name);
// True when something other than a regular file has that name (a FIFO, a device): written in place.
bool system_is_special_file(const std::string& path);
// Moves a descriptor's position as lseek does (whence 0, 1, 2: from the start, here, the end); the
// new position, or minus the error's number. The descriptor's size, or minus the error's number.
int64_t system_seek(int fd, int64_t offset, int whence);
int64_t system_file_size(int fd);
