// Keeps SDL's log and the system's sound library's messages (ALSA's, on Linux) off the user's terminal.
#include "platform/library_chatter.h"

#include <SDL.h>

#include "platform/host/system.h"

namespace {

void ignore_sdl_log(void*, int, SDL_LogPriority, const char*) {}

// Written once by the program's thread, before SDL starts any subsystem.
struct ChatterState {
    bool silenced = false;
};
ChatterState chatter;

} // namespace

void silence_library_chatter() {
    if (chatter.silenced) return;
    chatter.silenced = true;
    SDL_LogSetOutputFunction(ignore_sdl_log, nullptr);
    system_silence_sound_library();
}
