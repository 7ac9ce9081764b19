// modplay's command line.
#include "modplay/arguments.h"

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/options.h"

// Turns the command line into a ModplayArguments. The words are walked once, left to right: each
// "--name" word goes to apply_option, which has parse_whole check its number, and the rest are
// kept as files in the order given. The first bad option ends the walk through fail_with_usage, so
// after a false return the structure may be partly filled. A numeric option given twice keeps its
// last value.
const ProgramOption MODPLAY_OPTIONS[] = {
    {"info", "",
     "print what each FILE is (title, type, channels, orders, patterns, the length of each subsong, "
     "sample and instrument names, message) and play nothing"},
    {"subsong", "N", "play only subsong N (from 1); by default every subsong plays in order"},
    {"gain", "DB", "gain in decibels, -40 to 20 (default 0; + and - change it by 1 dB while playing)"},
    {"repeat", "N", "play each song N more times after its first pass (default 0; -1: for ever)"},
    {nullptr, nullptr, nullptr},
};

namespace {

constexpr const char* USAGE =
    "usage: modplay [-c] [--info] [--subsong=N] [--gain=DB] [--repeat=N] FILE...\n"
    "  FILE  a module: ProTracker (MOD) or Scream Tracker 3 (S3M), told by its content\n"
    "  -c    open the sound set-up menu first\n";

bool fail_with_usage(const std::string& reason) {
    console_write_error_text(("modplay: " + reason + "\n").c_str());
    console_write_error_text(USAGE);
    return false;
}

// A whole number from min to max, with an optional sign.
bool parse_whole(const char* text, double min, double max, double& out) {
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    double magnitude = 0;
    // The digits are parsed without their sign, so the upper bound is the one on that sign's side:
    // 40 for a gain of "-12", 20 for "12". A fraction such as 2.5 differs from its int cast and is
    // refused.
    if (!parse_plain_decimal(text, 0, negative ? -min : max, magnitude) ||
        magnitude != double(int(magnitude)))
        return false;
    out = negative ? -magnitude : magnitude;
    // The lower bound above is 0, not min: with min 1, a "0" is turned away here.
    return out >= min && out <= max;
}

// One "--name=value" option of modplay's own; false after the usage when it is not valid.
bool apply_option(const char* argument, ModplayArguments& arguments) {
    const char* name = argument + 2;
    const char* equals = std::strchr(name, '=');
    const std::string key = equals ? std::string(name, size_t(equals - name)) : std::string(name);
    // Null means no '=' at all, unlike an empty value: "--info=" is refused, and so is a bare
    // "--gain".
    const char* value = equals ? equals + 1 : nullptr;
    double number = 0;
    if (key == "info" && !value) return arguments.info = true;
    if (key == "subsong" && value && parse_whole(value, 1, 1000, number)) {
        arguments.subsong = int(number);
        return true;
    }
    if (key == "gain" && value && parse_whole(value, MODPLAY_GAIN_MIN_DB, MODPLAY_GAIN_MAX_DB, number)) {
        arguments.gain_db = number;
        return true;
    }
    if (key == "repeat" && value && parse_whole(value, -1, 1000000, number)) {
        arguments.repeats = int(number);
        return true;
    }
    // Unknown names and values out of range both end here.
    return fail_with_usage(std::string("bad option ") + argument +
                           " (--info, --subsong=1.., --gain=-40..20, --repeat=-1..1000000)");
}

} // namespace

bool parse_modplay_arguments(int argc, char** argv, ModplayArguments& arguments) {
    for (int next = 1; next < argc; ++next) {
        const char* argument = argv[next];
        // Only the first word can be "-c"; later it is taken as a file name, as is a lone "--".
        if (std::strcmp(argument, "-c") == 0 && next == 1) {
            arguments.setup_menu = true;
        } else if (std::strncmp(argument, "--", 2) == 0 && argument[2] != '\0') {
            if (!apply_option(argument, arguments)) return false;
        } else {
            arguments.files.emplace_back(argument);
        }
    }
    // Holds for --info too. play_file indexes the list before any count is checked, so it must not
    // be empty.
    if (arguments.files.empty()) return fail_with_usage("no module file given");
    return true;
}
