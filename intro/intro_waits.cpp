#include "intro/intro_waits.h"

#include "engine/display/display.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "platform/vga.h"

int16_t intro_speed = 1;

void pause_ms(int milliseconds) {
    const int64_t began = clock_refresh_count();
    clock_wait_for(machine_time_from_ms(milliseconds));
    trace_event("pause", "ms=%d began=%lld", milliseconds, static_cast<long long>(began));
}

void abort_demo() {
    display_exit_hook();
    vga_set_mode(VIDEO_MODE_TEXT);
    platform_exit(1);
}

void abort_if_key() {
    if (key_pending()) abort_demo();
}
