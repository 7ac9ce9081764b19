// testpattern's hold argument, read with the platform options' rules for numbers: plain decimal
// digits with an optional fraction, no sign, exponent, space, hex, inf or nan.
#include "testpattern/hold_argument.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/options.h"

namespace {

constexpr const char* USAGE =
    "usage: testpattern [HOLD_SECONDS]\n"
    "  HOLD_SECONDS  how long the pattern holds after its fades, 0 to 1000000000 (default 10);\n"
    "                0 holds until a key is pressed\n";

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
    if (!parse_plain_decimal(text, 0, MAX_HOLD_SECONDS, seconds))
        return fail_with_usage(std::string("bad hold time ") + text);
    if (seconds == 0 && !key_can_arrive())
        return fail_with_usage(
            "a hold of 0 waits for a key, and no key can come in a headless run without --key-at");
    return true;
}
