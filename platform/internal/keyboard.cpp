// The keyboard: stands in for DOS's console input calls over the BIOS keyboard buffer.
//
// A key is pending from the moment it is pressed until a console read takes it; the key test never
// takes it. Keys come from the host window and from the scripted --key-at refresh, through the
// machine's service (machine_service.h), which every call here runs first.
#include <algorithm>

#include "platform/clock.h"
#include "platform/internal/host.h"
#include "platform/internal/keyboard_buffer.h"
#include "platform/internal/machine_service.h"
#include "platform/keyboard.h"
#include "platform/trace.h"

namespace {

// Whether the first key found pending has been traced; written by the program's thread only.
struct KeyboardState {
    bool key_traced = false;
};
KeyboardState keyboard;

} // namespace

bool key_can_arrive() {
    return host().takes_keys || keyboard_has_scripted_key();
}

bool key_pending() {
    machine_service();
    const bool pending = !keyboard_buffer_empty();
    if (pending && !keyboard.key_traced) {
        keyboard.key_traced = true;
        trace_event("key", "code=%u", unsigned(keyboard_buffer_front()));
    }
    return pending;
}

uint8_t key_read() {
    for (;;) {
        machine_service();
        if (!keyboard_buffer_empty()) break;
        // Look again at the next refresh; the window's events arrive in between.
        clock_wait_until(refresh_start(clock_refresh_count() + 1));
    }
    return keyboard_buffer_take();
}

namespace {

// The refresh of the next look for a key: the next one, or, where no key comes from a host, the
// scripted key's refresh or `end`, whichever comes first.
int64_t next_key_look(int64_t end) {
    const int64_t next = clock_refresh_count() + 1;
    if (host().takes_keys) return next;
    const int64_t scripted = keyboard_scripted_key_ahead();
    if (scripted >= 0 && (end < 0 || scripted < end)) return std::max(next, scripted);
    return end >= 0 ? std::max(next, end) : next;
}

} // namespace

bool key_wait_until_refresh(int64_t end) {
    for (;;) {
        if (key_pending()) return true;
        if (end >= 0 && clock_refresh_count() >= end) return false;
        clock_wait_until(refresh_start(next_key_look(end)));
    }
}
