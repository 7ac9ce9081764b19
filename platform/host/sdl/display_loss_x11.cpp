// Xlib's error handlers, set once the window is open. An error handler must return and may send
// nothing to the server: it records the failure, which the program's thread acts on; the window is
// left alone from then on, since what comes back from it would be more errors. The handler of a
// broken connection must not return (Xlib ends the process when it does): the run ends from inside it.
#include "platform/host/sdl/display_loss_x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/internal/platform_internal.h"
#include "platform/internal/stop_requests.h"

namespace {

// Set once by watch_display_loss on the program's thread, before the handlers can run.
struct DisplayLossState {
    void (*on_lost)() = nullptr;
};
DisplayLossState display_loss;

int on_x_error(Display* display, XErrorEvent* error) {
    display_loss.on_lost();
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    stop_request_output_failed(std::string("lost the display: ") +
                               (window_gone ? "the window was destroyed" : "the X server refused a request") +
                               " (X error: " + text + ")\n");
    return 0;
}

int on_connection_broken(Display* display) {
    display_loss.on_lost();
    const std::string message = std::string("lost the display ") + DisplayString(display) +
                                ": the connection to the X server broke\n";
    platform_end_for_failure(message);
}

} // namespace

void watch_display_loss(SDL_Window* window, void (*on_lost)()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display_loss.on_lost = on_lost;
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_connection_broken);
}
