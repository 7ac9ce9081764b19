// The platform's start and end: options, host backend, clock, trace and capture.
//
// The platform owns main(). It takes its options (--headless, --capture=DIR, ...) out of the argument
// list, starts the host, changes to the data folder, and then calls the program's program_main with
// what is left. Every end of the program goes through platform_exit, which finishes the capture and the
// trace and closes the host.
#pragma once

struct ProgramInfo {
    const char* name;  // window title and usage name
    const char* usage; // the program's own arguments, for --help
};

// Defined by each program.
extern const ProgramInfo PROGRAM_INFO;
int program_main(int argc, char** argv);

[[noreturn]] void platform_exit(int status);
// True when the run has no window and no audio device.
bool platform_headless();
// Runs a routine at platform_exit before the host is closed (the sound kit closes its audio here).
void platform_at_exit(void (*routine)());
