// The platform options as the start-up hands them to the clock: a command line from the input through
// parse_platform_options, then each value the parser took through the clock's setter, and the
// input's first eight bytes as any double at all. The setter must keep every interval within the
// clock's range (the sanitizers catch a conversion that overflows).
#include <cmath>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/clock.h"
#include "platform/options.h"

namespace {

void check_speed(double frames_per_second) {
    clock_set_machine_fps(frames_per_second);
    const MachineTime interval = clock_frame_interval();
    fuzz_check(interval >= 0 && interval <= LONGEST_FRAME_INTERVAL, "a frame interval out of range");
    if (!(frames_per_second > 0)) fuzz_check(interval == 0, "no speed limit gave an interval");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(double)) {
        double any = 0;
        std::memcpy(&any, data, sizeof any);
        check_speed(any);
    }
    FuzzArguments arguments("program", data, size);
    int argc = arguments.argc();
    PlatformOptions options;
    if (!parse_platform_options(argc, arguments.argv(), options)) return 0;
    if (options.machine_fps > 0)
        fuzz_check(clock_frame_interval_fits(options.machine_fps), "a speed the clock cannot keep was taken");
    if (options.machine_fps >= 0) check_speed(options.machine_fps);
    return 0;
}
