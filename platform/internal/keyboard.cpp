// The keyboard: stands in for the BIOS keyboard buffer and DOS's console input calls.
//
// A key is pending from the moment it is pressed until a console read takes it; the key test never
// takes it. Keys come from the host window and from the scripted --key-at refresh.
#include <algorithm>
#include <deque>

#include "platform/clock.h"
#include "platform/internal/clock_internal.h"
#include "platform/internal/host.h"
#include "platform/internal/keyboard_internal.h"
#include "platform/keyboard.h"
#include "platform/trace.h"

namespace {

constexpr uint8_t SCRIPTED_KEY = ' ';

// The keyboard buffer and the scripted key; written by the program's thread only.
struct KeyboardState {
    std::deque<uint8_t> buffer;
    int64_t scripted_key_refresh = -1; // -1: none
    bool scripted_key_delivered = false;
    bool key_traced = false;
};
KeyboardState keyboard;

void on_host_key(uint8_t code) {
    keyboard.buffer.push_back(code);
}

void collect_keys() {
    clock_service();
    host().pump_events(on_host_key);
    if (keyboard.scripted_key_refresh >= 0 && !keyboard.scripted_key_delivered &&
        clock_refresh_count() >= keyboard.scripted_key_refresh) {
        keyboard.scripted_key_delivered = true;
        keyboard.buffer.push_back(SCRIPTED_KEY);
    }
}

} // namespace

void keyboard_collect_host_keys() {
    host().pump_events(on_host_key);
}

void keyboard_script_key_at(int64_t refresh) {
    keyboard.scripted_key_refresh = refresh;
}

bool key_can_arrive() {
    return host().takes_keys || keyboard.scripted_key_refresh >= 0;
}

bool key_pending() {
    collect_keys();
    const bool pending = !keyboard.buffer.empty();
    if (pending && !keyboard.key_traced) {
        keyboard.key_traced = true;
        trace_event("key", "code=%u", unsigned(keyboard.buffer.front()));
    }
    return pending;
}

uint8_t key_read() {
    for (;;) {
        collect_keys();
        if (!keyboard.buffer.empty()) break;
        // Look again at the next refresh; the window's events arrive in between.
        clock_wait_until(refresh_start(clock_refresh_count() + 1));
    }
    const uint8_t code = keyboard.buffer.front();
    keyboard.buffer.pop_front();
    return code;
}

namespace {

// The refresh of the next look for a key: the next one, or, where no key comes from a host, the
// scripted key's refresh or `end`, whichever comes first.
int64_t next_key_look(int64_t end) {
    const int64_t next = clock_refresh_count() + 1;
    if (host().takes_keys) return next;
    const bool scripted_ahead = keyboard.scripted_key_refresh >= 0 && !keyboard.scripted_key_delivered;
    if (scripted_ahead && (end < 0 || keyboard.scripted_key_refresh < end))
        return std::max(next, keyboard.scripted_key_refresh);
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
