// Builds without X11: SDL reports a lost window as an event of its own, and no library ends the
// process from inside, so there is nothing to watch.
#include "platform/host/sdl/display_loss_x11.h"

void watch_display_loss(SDL_Window*, void (*)()) {}
