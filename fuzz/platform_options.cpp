// The platform options: a command line from the input through parse_platform_options. What it keeps
// is the program's own arguments, in their order; what it sets lies in each option's range.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/options.h"

namespace {

bool is_platform_option(const char* argument) {
    return std::strncmp(argument, "--", 2) == 0 && argument[2] != '\0';
}

void check_options(const PlatformOptions& o) {
    fuzz_check(!o.clock || *o.clock == ClockKind::real || *o.clock == ClockKind::virtual_time,
               "clock out of range");
    fuzz_check(o.machine_fps == -1 || (o.machine_fps >= 0 && o.machine_fps <= 100000),
               "machine-fps out of range");
    fuzz_check(o.key_at >= -1 && o.key_at <= 1000000000000LL, "key-at out of range");
    fuzz_check(o.scale == 0 || (o.scale >= 1 && o.scale <= 16), "scale out of range"); // 0: fit the desktop
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzArguments arguments("program", data, size);
    const std::vector<char*> before(arguments.argv(), arguments.argv() + arguments.argc());
    int argc = arguments.argc();
    PlatformOptions options;
    if (!parse_platform_options(argc, arguments.argv(), options)) return 0;
    std::vector<char*> expected{before[0]};
    for (size_t i = 1; i < before.size(); ++i)
        if (!is_platform_option(before[i])) expected.push_back(before[i]);
    fuzz_check(argc == int(expected.size()), "a wrong number of arguments kept");
    for (int i = 0; i < argc; ++i)
        fuzz_check(arguments.argv()[i] == expected[size_t(i)], "a wrong argument kept");
    fuzz_check(arguments.argv()[argc] == nullptr, "the kept arguments do not end in null");
    check_options(options);
    return 0;
}
