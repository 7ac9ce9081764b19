// Builds without X11 (Windows, or Linux with DEMO_X11 off): the system's own window manager answers
// SDL's fullscreen requests, or SDL alone makes the window cover the desktop.
#include "platform/host/sdl/window_manager_x11.h"

bool window_manager_running(SDL_Window*) {
    return true;
}
