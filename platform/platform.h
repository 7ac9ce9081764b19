// The platform's start and end: options, host backend, clock, trace and capture.
//
// The platform owns main(). It takes its options (--headless, --capture=DIR, ...) out of the argument
// list, starts the host, changes to the data folder, and then calls the program's entry with
// what is left. Every end of the program goes through platform_exit or platform_fatal, which run the
// routines registered with platform_at_exit, finish the capture and the trace and close the host.
#pragma once

#include <cstdint>

// An option of the program's own ("--name" or "--name=VALUE"): the platform leaves it in the
// arguments for the program and lists it in --help and the manual page.
struct ProgramOption {
    const char* name;       // without the leading "--"; nullptr ends a list
    const char* value_name; // "" for an option without a value
    const char* help;
};

struct ProgramInfo {
    const char* name;         // window title and usage name
    const char* usage;        // the program's own arguments, for --help
    const char* summary = ""; // one line: what the program is (the manual page's name line)
    const char* about = "";   // what it does and what its arguments mean, for --help and --man
    // The files it reads from the data folder, the list ended by nullptr; nullptr: it needs none.
    const char* const* data_files = nullptr;
    const char* exit_status = ""; // when it ends with which status, for --man
    // It shows the playing song's order and row, which must then be those of the frame just played:
    // its recordings in virtual time decode the song in step with the clock, never ahead of it.
    bool shows_song_position = false;
    // Its own options, the list ended by a row whose name is nullptr; nullptr: it has none.
    const ProgramOption* options = nullptr;
    // A terminal program (modplay): it plays its sound on the sound device from a terminal and opens
    // a window only with --window. Its sound line names "the song" where a show's names "the show".
    bool terminal_program = false;
    // The refreshes of a whole run, about (0: not known): the progress line's goal.
    int64_t refreshes_about = 0;
    // It puts the 640 x 400 text screen up as part of what it shows, so its exact video is made at
    // that size (its 320 x 200 pictures doubled). A program that shows only mode 13h (false) gets
    // its exact video at the machine's 320 x 200, a quarter of the pixels to encode; the only text
    // screen it may still scan out is a blank one as a real-time run ends, or a failure's message.
    bool shows_text_screen = true;
};

// The exit status of the three shows, for their manual pages.
constexpr const char* SHOW_EXIT_STATUS = "1, after a complete run as after a key or a failure.";

// A row of the program table (platform/programs.h): the program's name and what --help and --man say
// of it (info), and its entry, called with the arguments that are not the platform's.
struct ProgramEntry {
    const ProgramInfo& info;
    int (*run)(int argc, char** argv);
};

// The platform's start and the program's run, for main(): platform options, --help and --man, the
// host, clock, trace, capture and data folder, then the program's entry with the arguments that are
// left. A binary of one program calls it with its row; one that holds several (the browser build's)
// with the row it picked.
int platform_main(const ProgramEntry& program, int argc, char** argv);

// Whether the program shows the playing song's order and row (ProgramInfo::shows_song_position), for
// a program that knows it only once it has looked at its terminal; before the sound starts.
void platform_set_song_position_shown(bool shown);

// The name of the running program, for the lines of its messages that name it.
const char* platform_program_name();

// The program's shut-down routines, one list for every way out. They run in the reverse order of their
// registration, each at most once, before the host is closed: all of them at platform_exit, and only
// those registered with run_on_error at platform_fatal.
void platform_at_exit(void (*routine)(), bool run_on_error = false);
// The end of a program that ran its course (or was ended by a key): status is its exit status.
[[noreturn]] void platform_exit(int status);

enum class MessageStream { standard_output, standard_error };
// The one way a failure ends a program: the routines that run on error, then the message (code page
// 437 text, written as given), then exit status 1. A detail (one line naming the file, the device or
// the reason that the fixed message leaves out) follows it on standard error alone, off the text screen.
[[noreturn]] void platform_fatal(MessageStream stream, const char* message, const char* detail = nullptr);

// The run never started its song (a player whose every file was refused): its sound files (--wav,
// the capture's audio.wav) are removed at the end instead of finished, so that nothing is left that
// looks like a recording. A file that is not a regular one (a pipe, a terminal) is only closed.
void platform_discard_sound_files();
