// testpattern's hold argument, read with the platform options' rules for numbers: plain decimal
// digits with an optional fraction, no sign, exponent, space, hex, inf or nan.
#include "testpattern/hold_argument.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace {

constexpr const char* USAGE =
    "usage: testpattern [HOLD_SECONDS]\n"
    "  HOLD_SECONDS  how long the pattern holds after its fades, 0 to 1000000000 (default 10);\n"
    "                0 holds until a key is pressed\n";

bool plain_decimal(const char* text) {
    if (*text == '\0') return false;
    for (const char* c = text; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c)) && *c != '.') return false;
    return true;
}

bool fail_with_usage(const std::string& reason) {
    console_write_error_text(("testpattern: " + reason + "\n").c_str());
    console_write_error_text(USAGE);
    return false;
}

} // namespace

bool parse_hold_argument(int argc, char** argv, double& seconds) {
    seconds = DEFAULT_HOLD_SECONDS;
    if (argc > 2) return fail_with_usage("too many arguments");
    if (argc < 2) return true;
    const char* text = argv[1];
    if (!plain_decimal(text)) return fail_with_usage(std::string("bad hold time ") + text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // The range test also refuses what strtod cannot read whole ("1.2.3", ".") or at all ("1e999").
    if (errno != 0 || *end != '\0' || !(value >= 0 && value <= MAX_HOLD_SECONDS))
        return fail_with_usage(std::string("bad hold time ") + text);
    seconds = value;
    return true;
}
