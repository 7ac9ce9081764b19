// The end of every program, and what the start-up chose.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/capture_internal.h"
#include "platform/clock.h"
#include "platform/clock_internal.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/platform_internal.h"
#include "platform/trace.h"

namespace {

// What the start-up chose, and the routines to run at the end; written by the program's thread.
struct PlatformState {
    bool headless = true;
    std::vector<void (*)()> exit_routines;
    bool exiting = false;
};
PlatformState platform;

} // namespace

bool platform_headless() {
    return platform.headless;
}
void platform_set_headless(bool headless) {
    platform.headless = headless;
}

void platform_at_exit(void (*routine)()) {
    platform.exit_routines.push_back(routine);
}

void platform_exit(int status) {
    if (!platform.exiting) {
        platform.exiting = true;
        for (auto it = platform.exit_routines.rbegin(); it != platform.exit_routines.rend(); ++it) (*it)();
        trace_event("exit", "status=%d", status);
        clock_stop();
        capture_close();
        trace_close();
        host().close();
    }
    std::fflush(stdout);
    std::exit(status);
}

void clock_fail_no_timer() {
    console_write_error_text(
        "machine clock: the program waits for a timer tick that no running timer delivers\n");
    platform_exit(1);
}
