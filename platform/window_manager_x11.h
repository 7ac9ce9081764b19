// Whether a window manager looks after the window: on X11 without one, nothing answers a request for
// fullscreen, and the window has to cover the desktop itself.
#pragma once

#include <SDL.h>

// True unless the window is on an X11 display whose root names no running window manager.
bool window_manager_running(SDL_Window* window);
