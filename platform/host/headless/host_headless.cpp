// The headless host: a null display. Pictures go nowhere (the capture still sees every refresh) and
// no key is ever pressed except the scripted one of --key-at. The terminal host is the same null
// display for a program that plays on the sound device from a terminal (modplay without --window).
#include "platform/internal/host.h"

namespace {
bool headless_open(const WindowSettings&) {
    return true;
}
void headless_show(const ScreenPicture&) {}
void headless_pump_events(void (*)(uint8_t)) {}
void headless_close() {}
} // namespace

const HostBackend HEADLESS_BACKEND = {
    .open = headless_open,
    .show = headless_show,
    .pump_events = headless_pump_events,
    .close = headless_close,
    .real_time_clock = ClockKind::real,
    .closing_text_hold = 0,
    .takes_keys = false, // the scripted --key-at is its one key
    .plays_sound = false,
};

const HostBackend TERMINAL_BACKEND = {
    .open = headless_open,
    .show = headless_show,
    .pump_events = headless_pump_events,
    .close = headless_close,
    .real_time_clock = ClockKind::real,
    .closing_text_hold = 0,
    .takes_keys = false, // the program reads the terminal's keys itself
    .plays_sound = true,
};
