#include "show/show_exit.h"

#include "engine/display/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/vga.h"

namespace {
// Whether the display has gone back to text mode; written by leave_graphics_mode on the program's thread.
struct ShowExitState {
    bool graphics_left = false;
};
ShowExitState show_exit;
} // namespace

void leave_graphics_mode() {
    if (show_exit.graphics_left) return;
    show_exit.graphics_left = true;
    display_exit_hook();
    vga_set_mode(VIDEO_MODE_TEXT);
}

void abort_demo() {
    platform_exit(1);
}

void abort_if_key() {
    if (key_pending()) abort_demo();
}
