// The programs' own arguments: the input's first byte picks the program, the rest is its command line.
// moddemo's speed is checked against the C library's conversion it stands for; testpattern's hold and
// modplay's files and options against what it accepts.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "moddemo/arguments.h"
#include "modplay/arguments.h"
#include "platform/options.h"
#include "testpattern/hold_argument.h"

namespace {

// The 32-bit long's conversion: strtoll saturates at 64 bits, the long then at 32.
int16_t speed_by_conversion(const char* text) {
    // Text without leading digits converts to 0.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > 2147483647LL) value = 2147483647LL;
    if (value < -2147483648LL) value = -2147483648LL;
    // Only the low 16 bits remain: "70000" gives 4464, and "2147483648" is first held at
    // 2147483647 and then gives -1.
    return int16_t(uint16_t(uint64_t(value)));
}

void check_speed(FuzzArguments& arguments) {
    // Starts at 1 because argument 0 is the program name.
    for (int i = 1; i < arguments.argc(); ++i) {
        const char* text = arguments.argv()[i];
        fuzz_check(moddemo::speed_from_text(text) == speed_by_conversion(text),
                   "speed differs from the conversion");
    }
}

void check_hold(FuzzArguments& arguments) {
    // Starts outside the accepted range, so a parser that accepts without writing a value fails
    // the range check.
    double seconds = -1;
    const bool accepted = parse_hold_argument(arguments.argc(), arguments.argv(), seconds);
    if (arguments.argc() > 2) fuzz_check(!accepted, "more than one hold accepted");
    if (!accepted) return;
    fuzz_check(seconds >= 0 && seconds <= MAX_HOLD_SECONDS, "hold out of range");
    double plain = -1;
    // With no argument only the range is checked; with one, the decimal parser must give exactly
    // the same double.
    if (arguments.argc() == 2)
        fuzz_check(parse_plain_decimal(arguments.argv()[1], 0, MAX_HOLD_SECONDS, plain) && plain == seconds,
                   "a hold that is no plain decimal accepted");
}

// The files are every argument that is neither the leading "-c" nor an option, in their order.
std::vector<std::string> expected_files(FuzzArguments& arguments) {
    std::vector<std::string> files;
    for (int i = 1; i < arguments.argc(); ++i) {
        const char* argument = arguments.argv()[i];
        if (i == 1 && std::strcmp(argument, "-c") == 0) continue;
        if (std::strncmp(argument, "--", 2) == 0 && argument[2] != '\0') continue;
        files.emplace_back(argument);
    }
    return files;
}

void check_modplay(FuzzArguments& arguments) {
    ModplayArguments parsed{};
    if (!parse_modplay_arguments(arguments.argc(), arguments.argv(), parsed)) return;
    fuzz_check(!parsed.files.empty(), "accepted without a file");
    fuzz_check(parsed.files == expected_files(arguments),
               "the files are not the arguments that are no option");
    fuzz_check(parsed.subsong >= 0 && parsed.subsong <= 1000, "subsong out of range");
    fuzz_check(parsed.gain_db >= MODPLAY_GAIN_MIN_DB && parsed.gain_db <= MODPLAY_GAIN_MAX_DB,
               "gain out of range");
    fuzz_check(parsed.repeats >= -1, "repeat count out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a program with, and size - 1 below would wrap.
    if (size == 0) return 0;
    // A first byte of 7 gives 1, testpattern. An input of that byte alone leaves just the program
    // name as the command line.
    const int program = data[0] % 3;
    FuzzArguments arguments(program == 0   ? "moddemo"
                            : program == 1 ? "testpattern"
                                           : "modplay",
                            data + 1, size - 1);
    if (program == 0) check_speed(arguments);
    if (program == 1) check_hold(arguments);
    if (program == 2) check_modplay(arguments);
    return 0;
}
