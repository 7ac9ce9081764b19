// The programs' own arguments: the input's first byte picks the program, the rest is its command line.
// moddemo's speed is checked against the C library's conversion it stands for; testpattern's hold and
// modplay's file against what each accepts.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::string lower_extension(const char* file) {
    const size_t length = std::strlen(file);
    // A name shorter than four characters gives an empty tail, which matches no player; "x.MOD"
    // gives ".mod".
    std::string tail = length >= 4 ? std::string(file + length - 4) : "";
    // The cast matters for bytes above 127, since tolower is undefined for negative values other
    // than EOF.
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail;
}

void check_modplay(FuzzArguments& arguments) {
    ModplayArguments parsed{};
    if (!parse_modplay_arguments(arguments.argc(), arguments.argv(), parsed)) return;
    // Takes off the program name and, if present, the setup option: three arguments with the
    // option set leave 3 - 1 - 1 = 1 file.
    const int files = arguments.argc() - 1 - (parsed.setup_menu ? 1 : 0);
    fuzz_check(files == 1, "accepted without exactly one file");
    // Compares pointers, so the result must be the argument itself and not equal text elsewhere.
    fuzz_check(parsed.file == arguments.argv()[arguments.argc() - 1], "the file is not the last argument");
    const std::string extension = lower_extension(parsed.file);
    const KitPlayer* expected = extension == ".mod"   ? &MOD_PLAYER
                                : extension == ".s3m" ? &S3M_PLAYER
                                                      : nullptr;
    // For an extension other than these two the expected player is null.
    fuzz_check(parsed.player == expected, "the player does not match the file's extension");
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
