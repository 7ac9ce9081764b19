// The program's folder as SDL2 finds it on every desktop system.
#include <SDL.h>

#include "platform/internal/program_folder.h"

std::string program_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    const std::string folder(base);
    SDL_free(base);
    return folder;
}
