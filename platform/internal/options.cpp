// The platform options. The table below is the one place they are defined: the parser and the --help
// text both come from it.
#include "platform/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/platform.h"

namespace {

// Whether an option must have "=value" or must not; there is no optional value, and apply_argument
// refuses the wrong form before the value is looked at.
enum class Value { none, required };

struct OptionEntry {
    const char* name; // without the leading "--"
    Value value;
    const char* value_name;
    const char* help;
    // Stores the value and returns false for a bad one. An option without a value gets "", not
    // null.
    bool (*apply)(const char* value, PlatformOptions& options);
    const char* accepted = nullptr; // what a value may be, for the message of a bad one
};

} // namespace

// Reads a number written with digits and dots only, between min and max inclusive. `out` is
// written on success alone, so a caller's own value survives a bad text.
bool parse_plain_decimal(const char* text, double min, double max, double& out) {
    if (!text || !*text) return false;
    // strtod by itself would also take leading spaces, signs, exponents, hexadecimal, "inf" and
    // "nan"; this test turns them away first.
    for (const char* c = text; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c)) && *c != '.') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // The end test catches misplaced dots: in "1.2.3" the conversion stops at the second dot, and
    // for "." it does not start, so `end` stays on the dot. errno reports a number out of the
    // range of a double.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

namespace {

bool apply_headless(const char*, PlatformOptions& o) {
    // The assignment yields true, so one statement sets the flag and reports success; the other
    // options without a value do the same.
    return o.headless = true;
}
bool apply_clock(const char* v, PlatformOptions& o) {
    if (std::strcmp(v, "real") == 0)
        o.clock = ClockKind::real;
    else if (std::strcmp(v, "virtual") == 0)
        o.clock = ClockKind::virtual_time;
    else
        return false;
    return true;
}
// 0 is no limit; any other speed must give a frame interval the clock can keep.
bool apply_machine_fps(const char* v, PlatformOptions& o) {
    double fps = 0;
    // Zero is let through before the interval test, since no limit has no frame interval.
    if (!parse_plain_decimal(v, 0, 100000, fps) || (fps != 0 && !clock_frame_interval_fits(fps)))
        return false;
    o.machine_fps = fps;
    return true;
}
bool apply_capture(const char* v, PlatformOptions& o) {
    o.capture_dir = v;
    // An empty value, as in "--capture=", is refused here. It has been stored already, but the
    // parse ends with the failure. The other options that take a path follow the same pattern.
    return *v != '\0';
}
bool apply_trace(const char* v, PlatformOptions& o) {
    o.trace_file = v;
    return *v != '\0';
}
bool apply_capture_threads(const char* v, PlatformOptions& o) {
    double n = 0;
    // Whole numbers only: "4" and "4.0" pass, while "4.5" becomes 4 in the cast and no longer
    // compares equal. The range is tested first, so the cast cannot overflow an int.
    if (!parse_plain_decimal(v, 1, 1024, n) || n != double(int(n))) return false;
    o.capture_threads = int(n);
    return true;
}
bool apply_wav(const char* v, PlatformOptions& o) {
    o.wav_file = v;
    return *v != '\0';
}
bool apply_video(const char* v, PlatformOptions& o) {
    o.video_file = v;
    return *v != '\0';
}
bool apply_key_at(const char* v, PlatformOptions& o) {
    double tick = 0;
    // The upper limit does not fit a 32-bit int, hence the long long. It is far below 2^53, so a
    // double still holds each whole number up to it exactly.
    if (!parse_plain_decimal(v, 0, 1e12, tick) || tick != double(static_cast<long long>(tick))) return false;
    o.key_at = static_cast<long long>(tick);
    return true;
}
bool apply_data(const char* v, PlatformOptions& o) {
    o.data_dir = v;
    return *v != '\0';
}
bool apply_scale(const char* v, PlatformOptions& o) {
    double s = 0;
    if (!parse_plain_decimal(v, 1, 16, s) || s != double(int(s))) return false;
    o.scale = int(s);
    return true;
}
bool apply_screenshot_dir(const char* v, PlatformOptions& o) {
    o.screenshot_dir = v;
    return *v != '\0';
}
bool apply_fullscreen(const char*, PlatformOptions& o) {
    return o.fullscreen = true;
}
bool apply_window(const char*, PlatformOptions& o) {
    return o.window = true;
}
bool apply_start_at(const char* v, PlatformOptions& o) {
    o.start_at = v;
    return *v != '\0';
}
bool apply_phases(const char*, PlatformOptions& o) {
    return o.list_phases = true;
}
bool apply_quiet(const char*, PlatformOptions& o) {
    return o.quiet = true;
}
bool apply_help(const char*, PlatformOptions& o) {
    return o.help = true;
}
bool apply_man(const char*, PlatformOptions& o) {
    return o.man = true;
}

// The order here is the order in --help and the manual page. An entry needs `accepted` only where
// the value name does not tell enough for the message of a bad value.
constexpr OptionEntry OPTIONS[] = {
    {"headless", Value::none, "", "no window, no audio device; virtual clock", apply_headless},
    {"clock", Value::required, "real|virtual", "choose the machine clock", apply_clock, "real or virtual"},
    {"machine-fps", Value::required, "N", "emulated machine speed in frames per second; 0 = unlimited",
     apply_machine_fps, "a number from 0 to 100000"},
    {"capture", Value::required, "DIR",
     "write every refresh as DIR/frame-NNNNNN.png and the sound as DIR/audio.wav", apply_capture},
    {"capture-threads", Value::required, "N",
     "encode the capture's frames on N threads (default: one per core but two)", apply_capture_threads,
     "a whole number from 1 to 1024"},
    {"wav", Value::required, "FILE", "write the sound alone to FILE (a WAV file), in any clock", apply_wav},
    {"video", Value::required, "FILE",
     "write the pictures and the sound to FILE: .mkv exact (lossless), .mp4 to share (H.264, AAC)",
     apply_video},
    {"trace", Value::required, "FILE", "write the trace of the run to FILE", apply_trace},
    {"key-at", Value::required, "TICK", "a key becomes pending at refresh TICK, counted from program start",
     apply_key_at, "a whole number from 0 to 1000000000000"},
    {"data", Value::required, "DIR", "run in DIR, where the data files are", apply_data},
    {"scale", Value::required, "N", "window size 320 N x 240 N (default: the largest that fits the desktop)",
     apply_scale, "a whole number from 1 to 16"},
    {"fullscreen", Value::none, "", "start in fullscreen (Alt+Enter toggles)", apply_fullscreen},
    {"window", Value::none, "", "open the window (for modplay, which plays from the terminal without one)",
     apply_window},
    {"screenshot-dir", Value::required, "DIR",
     "where Ctrl+F5 writes the screen as PROGRAM-NNNNNN.png (default: the current folder)",
     apply_screenshot_dir},
    {"start-at", Value::required, "PHASE|TICK",
     "run quietly in virtual time up to the phase (or refresh), then show the rest", apply_start_at},
    {"phases", Value::none, "", "list the show's phases: name, first tick, frames (from a virtual run)",
     apply_phases},
    {"quiet", Value::none, "", "no progress line on a terminal for a headless capture or video", apply_quiet},
    {"help", Value::none, "", "show this help", apply_help},
    {"man", Value::none, "", "write the manual page (roff) to standard output", apply_man},
};

// The name is not terminated at `length` when "=value" follows, so the lengths are compared as
// well as the characters. Without that, "capture" would also match the start of "capture-threads".
const OptionEntry* find_option(const char* name, size_t length) {
    for (const OptionEntry& option : OPTIONS)
        if (std::strlen(option.name) == length && std::strncmp(option.name, name, length) == 0)
            return &option;
    return nullptr;
}

// One argument "--name" or "--name=value". Returns false after a message when it is not valid.
bool apply_argument(const char* argument, PlatformOptions& options) {
    // The caller has already seen the leading "--", so skipping two characters stays inside the
    // string.
    const char* name = argument + 2;
    const char* equals = std::strchr(name, '=');
    // For "--clock=real" the length is 5. The first '=' ends the name, so a value may hold more of
    // them: "--wav=a=b" names the file "a=b".
    const size_t length = equals ? size_t(equals - name) : std::strlen(name);
    const OptionEntry* option = find_option(name, length);
    if (!option) {
        std::fprintf(stderr, "%s: unknown option %s (see --help)\n", platform_program_name(), argument);
        return false;
    }
    // True when the two disagree: "--clock" lacks its value, "--quiet=1" has one too many.
    // "--clock=" passes here with an empty value and is left to the option's apply function to
    // refuse.
    if ((option->value == Value::required) != (equals != nullptr)) {
        if (option->value == Value::required)
            std::fprintf(stderr, "%s: option --%s needs a value: --%s=%s\n", platform_program_name(),
                         option->name, option->name, option->value_name);
        else
            std::fprintf(stderr, "%s: option --%s takes no value\n", platform_program_name(), option->name);
        return false;
    }
    if (!option->apply(equals ? equals + 1 : "", options)) {
        std::fprintf(stderr, "%s: bad value in %s (expected --%s=%s%s%s)\n", platform_program_name(),
                     argument, option->name, option->value_name, option->accepted ? ", " : "",
                     option->accepted ? option->accepted : "");
        return false;
    }
    return true;
}

} // namespace

namespace {

// Whether `argument` ("--name" or "--name=value") is one of the program's own options.
bool is_own_option(const char* argument, const ProgramOption* own) {
    const char* name = argument + 2;
    const char* equals = std::strchr(name, '=');
    const size_t length = equals ? size_t(equals - name) : std::strlen(name);
    // The program's list ends at an entry whose name is null; a null list means that it has no
    // options of its own.
    for (const ProgramOption* option = own; option && option->name; ++option)
        if (std::strlen(option->name) == length && std::strncmp(option->name, name, length) == 0) return true;
    return false;
}

} // namespace

bool parse_platform_options(int& argc, char** argv, PlatformOptions& options) {
    return parse_platform_options(argc, argv, options, nullptr);
}

// Takes the platform's options out of argv and closes the gaps, so that the program finds only its
// own arguments, in their old order. "prog --quiet a.dat" leaves argc at 2 with "prog" and
// "a.dat". The program's own options are tested first, so one that shares a name with a platform
// option goes to the program.
bool parse_platform_options(int& argc, char** argv, PlatformOptions& options, const ProgramOption* own) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // A bare "--" is kept like a plain argument, and platform options after it are still
        // taken.
        if (std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0' && !is_own_option(argv[i], own)) {
            // argc still has its old value here, though earlier arguments may have moved, so argv
            // is not to be used after a failure.
            if (!apply_argument(argv[i], options)) return false;
        } else {
            // `kept` never passes `i`, so this cannot overwrite an argument that is still to be
            // read.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Keeps the rule of main() that the list ends with a null pointer, now at its shorter length.
    argv[argc] = nullptr;
    return true;
}

namespace {

// The keys that the window takes before the program sees them, for --help and the manual page.
struct WindowKey {
    const char* keys;
    const char* what;
};
// Text for the reader only; no key is matched against this table here.
constexpr WindowKey WINDOW_KEYS[] = {
    {"Alt+Enter", "fullscreen and back"},
    {"Alt+P, Alt+Pause", "pause the machine; again to go on (other keys wait for the end)"},
    {"Ctrl+F5", "write the screen as PROGRAM-NNNNNN.png (see --screenshot-dir)"},
    {"closing the window", "a key press for the program (so are SIGINT, SIGTERM, SIGHUP, SIGQUIT)"},
};

// "  --name=VALUE   help", the help in a column of its own.
std::string usage_line(const char* name, const char* value_name, const char* help) {
    std::string left = std::string("  --") + name;
    if (*value_name) left += std::string("=") + value_name;
    // "  --clock=real|virtual" has 22 characters and is padded to 26, where the help begins. A
    // longer left side is not cut; its help follows after two spaces.
    if (left.size() < 26)
        left.resize(26, ' ');
    else
        left += "  ";
    return left + help + "\n";
}

} // namespace

// The program's usage and about may be empty but not null, as their first character is read. Its
// options may be null, which drops their section.
std::string platform_usage(const ProgramInfo& program) {
    std::string text = std::string("usage: ") + program.name + " ";
    if (*program.usage) text += std::string(program.usage) + " ";
    text += "[platform options]\n\n";
    if (*program.about) text += std::string(program.about) + "\n\n";
    if (program.options) {
        text += "options:\n";
        for (const ProgramOption* option = program.options; option->name; ++option)
            text += usage_line(option->name, option->value_name, option->help);
        text += "\n";
    }
    text += "platform options:\n";
    for (const OptionEntry& option : OPTIONS)
        text +=
            usage_line(option.name, option.value == Value::required ? option.value_name : "", option.help);
    text += "\nwindow keys:\n";
    for (const WindowKey& key : WINDOW_KEYS) {
        std::string left = std::string("  ") + key.keys;
        // Widens the column for long keys, so at least two spaces always come before the text and
        // resize never cuts it.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + key.what + "\n";
    }
    return text;
}

namespace {

// Text as roff reads it: backslashes and minus signs escaped, no line starting with a control character.
std::string roff(const std::string& text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        // The escape \& prints nothing, but it keeps roff from taking a leading dot or quote as a
        // request. The start of the text counts as the start of a line.
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        line_start = c == '\n';
    }
    return out;
}

// One option's entry: its name and value in bold and italics, then its help.
std::string man_option(const char* name, const char* value_name, const char* help) {
    // .TP takes the next line as the tag and what follows as the indented text, so the name and
    // value must stay on one line.
    std::string entry = std::string(".TP\n.B \\-\\-") + roff(name);
    if (*value_name) entry.append("=\\fI").append(roff(value_name)).append("\\fR");
    return entry.append("\n").append(roff(help)).append("\n");
}

std::string upper(const char* text) {
    std::string out(text);
    // toupper is undefined for negative values other than EOF, which a plain char can hold; hence
    // the cast.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Builds the page from the same tables as --help. Names and help texts go through roff(), while
// the literals here have their escapes written out already and must not be escaped again.
std::string platform_man_page(const ProgramInfo& program) {
    // Built by appending piece by piece (GCC 12 warns falsely about "literal" + temporary here).
    std::string page = ".TH " + upper(program.name) + " 6 \"\" \"VEK42\" \"VEK42 demos\"\n.SH NAME\n";
    // "name \- summary" on one line is the form that whatis and apropos read from the NAME
    // section.
    page.append(roff(program.name)).append(" \\- ").append(roff(program.summary));
    page.append("\n.SH SYNOPSIS\n.B ").append(roff(program.name)).append("\n");
    if (*program.usage) page.append(roff(program.usage)).append("\n");
    page.append("[platform options]\n.SH DESCRIPTION\n").append(roff(program.about)).append("\n");
    if (program.options) {
        page.append(".SH OPTIONS\n");
        for (const ProgramOption* option = program.options; option->name; ++option)
            page.append(man_option(option->name, option->value_name, option->help));
    }
    page.append(".SH PLATFORM OPTIONS\nEvery program takes these; they are taken out of the arguments "
                "before the program reads them.\n");
    for (const OptionEntry& option : OPTIONS)
        page.append(
            man_option(option.name, option.value == Value::required ? option.value_name : "", option.help));
    page.append(".SH WINDOW KEYS\nThe window takes these before the program sees them.\n");
    for (const WindowKey& key : WINDOW_KEYS)
        page.append(".TP\n.B ").append(roff(key.keys)).append("\n").append(roff(key.what)).append("\n");
    if (program.data_files)
        page.append(".SH FILES\nThe data files are read from the current folder, from the folder that "
                    "\\-\\-data names, or, when the current folder does not hold them, from the installed "
                    "data set in share/vek42 beside the bin folder of the program.\n");
    if (*program.exit_status) page.append(".SH EXIT STATUS\n").append(roff(program.exit_status)).append("\n");
    return page;
}
