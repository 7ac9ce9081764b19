/*
 * Holds the pending keys in one queue, first in, first out, that two sources fill: the host's
 * event pump appends through a callback, and the scripted key is appended once its refresh is
 * reached. Reads look at or remove the front, so keys come out in order of arrival, whichever
 * source they came from.
 */
#include "platform/internal/keyboard_buffer.h"

#include <deque>

#include "platform/internal/host.h"

namespace {

constexpr uint8_t SCRIPTED_KEY = ' ';

// The keyboard buffer and the scripted key; written by the program's thread only.
struct KeyboardBufferState {
    std::deque<uint8_t> buffer;
    int64_t scripted_key_refresh = -1; // -1: none
    bool scripted_key_delivered = false;
};
KeyboardBufferState keyboard;

void on_host_key(uint8_t code) {
    keyboard.buffer.push_back(code);
}

} // namespace

void keyboard_script_key_at(int64_t refresh) {
    keyboard.scripted_key_refresh = refresh;
}

void keyboard_take_host_keys() {
    host().pump_events(on_host_key);
}

void keyboard_take_scripted_key(int64_t refresh_count) {
    // A key scripted for refresh 5 is also taken by a first call with 7, so a skipped count does
    // not lose it.
    if (keyboard_scripted_key_ahead() >= 0 && refresh_count >= keyboard.scripted_key_refresh) {
        keyboard.scripted_key_delivered = true;
        keyboard.buffer.push_back(SCRIPTED_KEY);
    }
}

bool keyboard_has_scripted_key() {
    return keyboard.scripted_key_refresh >= 0;
}

int64_t keyboard_scripted_key_ahead() {
    return keyboard.scripted_key_delivered ? -1 : keyboard.scripted_key_refresh;
}

bool keyboard_buffer_empty() {
    return keyboard.buffer.empty();
}

uint8_t keyboard_buffer_front() {
    return keyboard.buffer.front();
}

uint8_t keyboard_buffer_take() {
    const uint8_t code = keyboard.buffer.front();
    keyboard.buffer.pop_front();
    return code;
}
