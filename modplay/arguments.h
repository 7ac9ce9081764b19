// modplay's command line: [-c] [--info] [--subsong=N] [--gain=DB] [--repeat=N] FILE...
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct ModplayArguments {
    bool setup_menu = false; // "-c": the sound set-up menu before playing
    bool info = false;       // --info: describe the files, play nothing
    int subsong = 0;         // --subsong=N: only the Nth (from 1); 0: every subsong in order
    int repeats = 0;         // --repeat=N: more passes of each song (0: one pass; -1: for ever)
    double gain_db = 0;      // --gain=DB
    std::vector<std::string> files;
};

// modplay's own options, for the platform's --help and manual page (the list ends with a null name).
extern const ProgramOption MODPLAY_OPTIONS[];

// Gain in whole decibels, within what the decoder takes.
constexpr double MODPLAY_GAIN_MIN_DB = -40;
constexpr double MODPLAY_GAIN_MAX_DB = 20;

// False (after writing the reason and the usage to standard error) when the arguments are not
// modplay's.
bool parse_modplay_arguments(int argc, char** argv, ModplayArguments& arguments);
