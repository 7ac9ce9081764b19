// The headless host: a null display. Pictures go nowhere (the capture still sees every refresh) and
// no key is ever pressed except the scripted one of --key-at.
#include "platform/internal/host.h"

namespace {
bool headless_open(const WindowSettings&) {
    return true;
}
void headless_show(const ScreenPicture&) {}
void headless_pump_events(void (*)(uint8_t)) {}
void headless_close() {}
} // namespace

const HostBackend HEADLESS_BACKEND = {headless_open, headless_show, headless_pump_events, headless_close};
