// A display that goes away under a running window: the X server killed or its connection broken,
// or the window destroyed by another client. Xlib's own handlers end the process with exit() from
// inside the library, with the program's threads still running and its outputs unfinished; these
// hand the loss to the one exit path instead.
#pragma once

#include <SDL.h>

// From now on an X error ends the run at the program's next wait, with a message that names it, and
// a broken connection ends it at once, through the exit path. on_lost runs first in both cases: no
// call may reach the display after it, not even to close the window. Nothing happens for a window
// that is not on X11.
void watch_display_loss(SDL_Window* window, void (*on_lost)());
