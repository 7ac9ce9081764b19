// The SDL2 window: shows the 320 x 200 screen (or the 640 x 400 text screen) at 4:3, nearest
// neighbour, letterboxed when resized; turns key presses and the window's close button into keys.
// The picture goes straight into the window's surface, scaled here: a changed screen costs one pass
// over the window's pixels and the copy to the display, without a GPU driver (or its software
// stand-in and its threads) between.
// Alt+Enter toggles fullscreen, Alt+Pause or Alt+P pauses and Ctrl+F5 writes a screenshot; none of
// them is a key for the program.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host/sdl/display_loss_x11.h"
#include "platform/host/sdl/window_manager_x11.h"
#include "platform/internal/clock_internal.h"
#include "platform/internal/host.h"
#include "platform/internal/screenshot.h"
#include "platform/internal/stop_requests.h"
#include "platform/library_chatter.h"

namespace {

constexpr int PAUSE_SIGNAL_CHECK_MS = 100;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Where the picture lies in a window of w x h: the largest 4:3 rectangle, centred, the rest black.
struct PictureRect {
    int x, y, width, height;
};
PictureRect picture_rect(int w, int h) {
    if (int64_t(w) * 3 == int64_t(h) * 4) return {0, 0, w, h};
    if (int64_t(w) * 3 < int64_t(h) * 4) { // a window taller than 4:3: bars above and below
        const int height = int(int64_t(w) * 3 / 4);
        return {0, (h - height) / 2, w, height};
    }
    const int width = int(int64_t(h) * 4 / 3);
    return {(w - width) / 2, 0, width, h};
}

// The window and what it last showed; used by the program's thread only.
struct WindowState {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    int picture_width = 0; // of the picture shown (320 x 200 or 640 x 400)
    int picture_height = 0;
    // The picture in the window surface's pixel format, and what was last drawn from it.
    uint32_t pixels[640 * 400];
    uint32_t shown[640 * 400];
    bool shown_valid = false;
    // The window's surface as last drawn on: a new one (after a resize) is cleared to black first.
    SDL_Surface* surface = nullptr;
    int surface_width = 0, surface_height = 0;
    // Which picture column and row each window pixel of the picture's rectangle shows.
    std::vector<int> source_column, source_row;
    // The last picture shown, as palette indices and DAC colours: an unchanged refresh is seen without
    // converting a pixel; also what a screenshot writes.
    uint8_t shown_indices[640 * 400];
    uint8_t shown_palette[768];
    int64_t shown_refresh = 0; // the refresh whose picture is on the screen
    std::string program;
    std::string screenshot_dir;
    // Where the window comes back to from fullscreen.
    int windowed_x = 0, windowed_y = 0;
    int windowed_width = 0, windowed_height = 0;
    bool covering_desktop = false; // fullscreen made by hand, without a window manager
    // The display or the window was lost: nothing may call into it any more, not even to close.
    bool display_gone = false;
    bool close_signal_seen = false; // a hang-up or a quit, taken as the window's close
};
WindowState* window_state = nullptr;

bool user_named_video_driver() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    return named && named[0];
}

// Debian's SDL falls back to its offscreen driver when no display opens, and a show would then play
// unseen, looking hung; the offscreen and dummy drivers serve only a user who names one.
bool shows_nothing(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// A Wayland compositor is reached through its socket in XDG_RUNTIME_DIR (or an absolute
// WAYLAND_DISPLAY); without one, Wayland's client library only prints a warning on its way to failing.
bool wayland_reachable() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const std::string socket = name && name[0] ? name : "wayland-0";
    std::error_code error;
    if (socket[0] == '/') return std::filesystem::exists(socket, error);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && runtime[0] && std::filesystem::exists(std::filesystem::path(runtime) / socket, error);
}

// The drivers that can show a window here, in SDL's order, separated by commas.
std::string visible_video_drivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || shows_nothing(driver)) continue;
        if (std::strcmp(driver, "wayland") == 0 && !wayland_reachable()) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

bool start_video() {
    if (!user_named_video_driver()) {
        const std::string drivers = visible_video_drivers();
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (user_named_video_driver() || !shows_nothing(SDL_GetCurrentVideoDriver())) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

std::string no_display_reason() {
    if (user_named_video_driver()) return SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) return "DISPLAY is not set";
    return std::string("cannot open the display ") + display;
}

// The largest whole scale at which the 4:3 window fits the usable part of the desktop (at least 1).
int fitting_scale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 3;
    return std::max(1, std::min(usable.w / 320, usable.h / 240));
}

// The scale asked for (0: the largest that fits), reduced with a note when it does not fit.
int window_scale(const WindowSettings& settings) {
    const int fit = fitting_scale();
    if (settings.scale <= 0) return fit;
    if (settings.scale <= fit) return settings.scale;
    std::fprintf(stderr, "%s: --scale=%d does not fit the desktop; the window has scale %d (%d x %d)\n",
                 settings.title, settings.scale, fit, 320 * fit, 240 * fit);
    return fit;
}

void cover_desktop(SDL_Window* w, bool cover);

bool sdl_open(const WindowSettings& settings) {
    silence_library_chatter();
    if (!start_video()) {
        std::fprintf(stderr, "%s: no display available (%s); run with --headless to run without a window\n",
                     settings.title, no_display_reason().c_str());
        return false;
    }
    window_state = new WindowState();
    window_state->program = settings.title;
    window_state->screenshot_dir = settings.screenshot_dir ? settings.screenshot_dir : ".";
    const int scale = window_scale(settings);
    window_state->windowed_width = 320 * scale;
    window_state->windowed_height = 240 * scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_state->window.reset(SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale, flags));
    if (!window_state->window) {
        std::fprintf(stderr,
                     "%s: cannot create the window (%s); run with --headless to run without a window\n",
                     settings.title, SDL_GetError());
        return false;
    }
    // On X11 the window's surface is the display's own shared-memory image; elsewhere (and unless the
    // user says otherwise in SDL_FRAMEBUFFER_ACCELERATION) SDL may put a GPU texture behind it.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!SDL_GetWindowSurface(window_state->window.get())) {
        std::fprintf(stderr, "%s: cannot draw into the window (%s)\n", settings.title, SDL_GetError());
        return false;
    }
    // Without a window manager nothing carries out the fullscreen request: the window covers the
    // desktop itself, as Alt+Enter makes it, and Alt+Enter brings it back to its window size.
    SDL_Window* w = window_state->window.get();
    if (settings.fullscreen && !window_manager_running(w)) {
        SDL_SetWindowFullscreen(w, 0);
        SDL_GetWindowPosition(w, &window_state->windowed_x, &window_state->windowed_y);
        cover_desktop(w, true);
    }
    watch_display_loss(window_state->window.get(), [] {
        if (window_state) window_state->display_gone = true;
    });
    return true;
}

// Nearest neighbour, as a GPU samples it: window pixel i of n shows picture pixel
// floor((i + 1/2) * size / n), so each of the 320 columns covers a whole number of window columns at
// the window's whole scale.
std::vector<int> nearest_map(int n, int size) {
    std::vector<int> map(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) map[size_t(i)] = int((int64_t(2 * i + 1) * size) / (int64_t(2) * n));
    return map;
}

// Draws the picture into the window's surface and shows it. A surface of another layout than 32-bit
// pixels (a display of another depth) is drawn by SDL's own scaled blit.
void redraw() {
    SDL_Window* w = window_state->window.get();
    SDL_Surface* surface = SDL_GetWindowSurface(w);
    if (!surface) return;
    const PictureRect rect = picture_rect(surface->w, surface->h);
    if (surface != window_state->surface || surface->w != window_state->surface_width ||
        surface->h != window_state->surface_height) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        window_state->surface = surface;
        window_state->surface_width = surface->w;
        window_state->surface_height = surface->h;
        window_state->source_column.clear(); // the maps follow the window's size
    }
    const int width = window_state->picture_width, height = window_state->picture_height;
    if (surface->format->BytesPerPixel != 4) {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(SDL_CreateRGBSurfaceWithFormatFrom(
            window_state->pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
        if (picture) SDL_BlitScaled(picture.get(), nullptr, surface, &target);
        SDL_UpdateWindowSurface(w);
        return;
    }
    if (window_state->source_column.empty()) {
        window_state->source_column = nearest_map(rect.width, width);
        window_state->source_row = nearest_map(rect.height, height);
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint8_t* base = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(rect.y) * surface->pitch + rect.x * 4;
    for (int y = 0; y < rect.height; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(base + ptrdiff_t(y) * surface->pitch);
        const int row = window_state->source_row[size_t(y)];
        if (y > 0 && row == window_state->source_row[size_t(y - 1)]) {
            std::memcpy(out, base + ptrdiff_t(y - 1) * surface->pitch, size_t(rect.width) * 4);
            continue;
        }
        const uint32_t* in = window_state->pixels + ptrdiff_t(row) * width;
        for (int x = 0; x < rect.width; ++x) out[x] = in[window_state->source_column[size_t(x)]];
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(w);
}

void sdl_show(const ScreenPicture& picture) {
    if (!window_state || window_state->display_gone || picture.width * picture.height > 640 * 400) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_state->window.get());
    if (!surface) return;
    if (picture.width != window_state->picture_width || picture.height != window_state->picture_height) {
        window_state->picture_width = picture.width;
        window_state->picture_height = picture.height;
        window_state->shown_valid = false;
        window_state->source_column.clear();
    }
    const int count = picture.width * picture.height;
    window_state->shown_refresh = clock_refresh_count();
    if (window_state->shown_valid && std::memcmp(window_state->shown_palette, picture.palette, 768) == 0 &&
        std::memcmp(window_state->shown_indices, picture.pixels, size_t(count)) == 0)
        return;
    std::memcpy(window_state->shown_indices, picture.pixels, size_t(count));
    std::memcpy(window_state->shown_palette, picture.palette, 768);
    const bool native = surface->format->BytesPerPixel == 4;
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = picture.palette + 3 * i;
        colours[i] = native ? SDL_MapRGB(surface->format, c[0], c[1], c[2])
                            : 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    for (int i = 0; i < count; ++i) window_state->pixels[i] = colours[picture.pixels[i]];
    // An unchanged screen costs no upload and no redraw: a paused show stays quiet on the CPU.
    if (window_state->shown_valid &&
        std::memcmp(window_state->pixels, window_state->shown, size_t(count) * sizeof(uint32_t)) == 0)
        return;
    std::memcpy(window_state->shown, window_state->pixels, size_t(count) * sizeof(uint32_t));
    window_state->shown_valid = true;
    redraw();
}

// Fullscreen is the window manager's to carry out; without one the window covers the desktop itself,
// and comes back from it to where it was.
void cover_desktop(SDL_Window* w, bool cover) {
    if (cover) {
        SDL_Rect desktop{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &desktop) != 0) return;
        SDL_SetWindowPosition(w, desktop.x, desktop.y);
        SDL_SetWindowSize(w, desktop.w, desktop.h);
    } else {
        SDL_SetWindowSize(w, window_state->windowed_width, window_state->windowed_height);
        SDL_SetWindowPosition(w, window_state->windowed_x, window_state->windowed_y);
    }
    window_state->covering_desktop = cover;
}

// The picture is fitted to the window's new size at once: without a window manager no size
// event follows, and the picture would keep the old size, cropped or small in the window.
void toggle_fullscreen() {
    SDL_Window* w = window_state->window.get();
    const bool full =
        window_state->covering_desktop || (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowPosition(w, &window_state->windowed_x, &window_state->windowed_y);
        SDL_GetWindowSize(w, &window_state->windowed_width, &window_state->windowed_height);
    }
    if (window_state->covering_desktop || !window_manager_running(w))
        cover_desktop(w, !full);
    else
        SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window_state->shown_valid) redraw();
}

void take_screenshot() {
    if (!window_state->shown_valid) return; // nothing shown yet
    const ScreenPicture picture{window_state->shown_indices, window_state->picture_width,
                                window_state->picture_height, window_state->shown_palette};
    write_screenshot(window_state->screenshot_dir, window_state->program.c_str(), window_state->shown_refresh,
                     picture);
}

// DOS key codes: the ASCII code where the key has one, else 0 followed by the PC scan code.
void deliver_key(const SDL_Keysym& key, void (*on_key)(uint8_t)) {
    const SDL_Keycode sym = key.sym;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return on_key('\r');
    if (sym == SDLK_ESCAPE) return on_key(27);
    if (sym == SDLK_BACKSPACE) return on_key(8);
    if (sym == SDLK_TAB) return on_key('\t');
    if (sym >= 32 && sym < 127) {
        uint8_t c = uint8_t(sym);
        if ((key.mod & (KMOD_SHIFT | KMOD_CAPS)) && c >= 'a' && c <= 'z') c = uint8_t(c - 32);
        return on_key(c);
    }
    const uint8_t scan = uint8_t(SDL_GetScancodeFromKey(sym) & 0x7F);
    if (key.scancode == SDL_SCANCODE_LSHIFT || key.scancode == SDL_SCANCODE_RSHIFT ||
        key.scancode == SDL_SCANCODE_LCTRL || key.scancode == SDL_SCANCODE_RCTRL ||
        key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT)
        return; // modifiers alone put nothing into the keyboard buffer
    on_key(0);
    on_key(scan);
}

bool is_pause_hotkey(const SDL_KeyboardEvent& key) {
    return (key.keysym.mod & KMOD_ALT) && (key.keysym.sym == SDLK_PAUSE || key.keysym.sym == SDLK_p);
}

// The machine stands still until the hotkey comes again; the window keeps redrawing. Closing the
// window ends the pause and is a key press, as always. The host's keys work meanwhile (Ctrl+F5 takes
// the frame on the screen); a key for the program waits in the keyboard buffer for after the pause.
// The host's own keys, which the program never sees: Alt+Enter toggles fullscreen, Ctrl+F5 writes
// the screen. True when the key was one of them.
bool take_host_key(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggle_fullscreen();
        return true;
    }
    if (key.keysym.sym == SDLK_F5 && (key.keysym.mod & KMOD_CTRL)) {
        if (!key.repeat) take_screenshot();
        return true;
    }
    return false;
}

// A hang-up or a quit signal is the window's close (SDL makes SIGINT and SIGTERM its quit event); once.
bool close_signal_arrived() {
    if (window_state->close_signal_seen || !stop_request_close()) return false;
    window_state->close_signal_seen = true;
    return true;
}

void pause_machine(void (*on_key)(uint8_t)) {
    clock_pause();
    SDL_Event event;
    for (;;) {
        // The wait wakes now and then for a signal, which sends no event.
        if (close_signal_arrived()) {
            on_key(27);
            break;
        }
        if (!SDL_WaitEventTimeout(&event, PAUSE_SIGNAL_CHECK_MS)) continue;
        if (event.type == SDL_QUIT) {
            on_key(27);
            break;
        }
        if (event.type == SDL_KEYDOWN && is_pause_hotkey(event.key)) {
            if (!event.key.repeat) break;
        } else if (event.type == SDL_KEYDOWN && !take_host_key(event.key)) {
            deliver_key(event.key.keysym, on_key);
        }
        if (event.type == SDL_WINDOWEVENT && window_state->shown_valid) redraw();
        if (!stop_request_failure().empty()) break; // the window was lost meanwhile
    }
    clock_resume();
}

void sdl_pump_events(void (*on_key)(uint8_t)) {
    if (!window_state || window_state->display_gone) return;
    if (close_signal_arrived()) on_key(27);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            on_key(27); // closing the window is a key press
        } else if (event.type == SDL_KEYDOWN) {
            if (is_pause_hotkey(event.key)) {
                if (!event.key.repeat) pause_machine(on_key);
                continue;
            }
            if (!take_host_key(event.key)) deliver_key(event.key.keysym, on_key);
        } else if (event.type == SDL_WINDOWEVENT && window_state->shown_valid) {
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw();
        }
    }
}

void sdl_close() {
    if (!window_state) return;
    const bool display_gone = window_state->display_gone;
    if (display_gone) (void)window_state->window.release(); // its display is gone with it
    delete window_state;
    window_state = nullptr;
    if (display_gone) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

} // namespace

const HostBackend SDL_WINDOW_BACKEND = {
    .open = sdl_open,
    .show = sdl_show,
    .pump_events = sdl_pump_events,
    .close = sdl_close,
    .real_time_clock = ClockKind::real,
    .closing_text_hold = CLOSING_TEXT_HOLD,
    .takes_keys = true,
    .plays_sound = true,
};
const HostBackend& WINDOW_BACKEND = SDL_WINDOW_BACKEND;
