/*
 * Keeps the shared speed factor and blocks the caller for timed pauses.
 */
#include "intro/intro_waits.h"

#include "platform/clock.h"
#include "platform/trace.h"

namespace intro {

int16_t intro_speed = 1;

void pause_ms(int milliseconds) {
    // Read before the wait, so the trace shows when the pause began.
    const int64_t began = clock_refresh_count();
    clock_wait_for(machine_time_from_ms(milliseconds));
    trace_event("pause", "ms=%d began=%lld", milliseconds, static_cast<long long>(began));
}

} // namespace intro
