/*
 * Runs the clock before the scripted key is tested, so that the test sees the refreshes just
 * caught up.
 */
#include "platform/internal/machine_service.h"

#include "platform/clock.h"
#include "platform/internal/clock_internal.h"
#include "platform/internal/keyboard_buffer.h"
#include "platform/internal/scan_out.h"

void service_refresh(int64_t k) {
    scan_out_refresh(k);
    keyboard_take_host_keys();
}

void machine_service() {
    clock_service();
    keyboard_take_scripted_key(clock_refresh_count());
}
