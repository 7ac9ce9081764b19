// The platform options that every program accepts, taken out of the argument list before the program
// sees it.
#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

struct PlatformOptions {
    bool headless = false;
    std::optional<ClockKind> clock; // unset: the host's default (real with a window, virtual headless)
    double machine_fps = -1;        // -1: one frame per refresh
    std::string capture_dir;
    std::string trace_file;
    std::string wav_file;
    std::string video_file;
    int capture_threads = 0; // 0: one per core
    long long key_at = -1;
    std::string data_dir;
    int scale = 0; // 0: the largest whole scale that fits the desktop
    std::string screenshot_dir;
    bool fullscreen = false;
    bool window = false;  // a terminal program opens its window
    std::string start_at; // a phase's name or a refresh number; empty: from program start
    bool list_phases = false;
    bool quiet = false; // no progress line
    bool help = false;
    bool man = false;
};

// Removes the platform options from argv (compacting it, argv[argc] stays null) and fills options.
// Returns false after writing a message to standard error when an option is malformed or unknown.
bool parse_platform_options(int& argc, char** argv, PlatformOptions& options);
// The same, leaving the program's own options (a list ended by a null name) in argv.
struct ProgramOption;
bool parse_platform_options(int& argc, char** argv, PlatformOptions& options, const ProgramOption* own);
// A plain decimal number from min to max: digits with an optional fraction, nothing else (no sign,
// exponent, hex, space, inf or nan). The rule of every numeric option, for programs' own arguments too.
bool parse_plain_decimal(const char* text, double min, double max, double& out);
// The usage text: the program's own arguments, then the table of platform options.
struct ProgramInfo;
std::string platform_usage(const ProgramInfo& program);
// The manual page (roff, section 6) from the same table and program record.
std::string platform_man_page(const ProgramInfo& program);
