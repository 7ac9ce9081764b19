// The host: where the emulated screen is shown and where key presses come from. Backends stand behind
// one interface, chosen once at start-up: the window of this build (the SDL2 window natively, the page's
// canvas in the browser build) and the headless null display.
#pragma once

#include <cstdint>

#include "platform/clock.h"

// One picture of the screen: palette indices and the 256-entry palette as 8-bit R, G, B.
struct ScreenPicture {
    const uint8_t* pixels;
    int width;
    int height;
    const uint8_t* palette; // 768 bytes
};

struct WindowSettings {
    const char* title;
    int scale; // window size: 320 * scale by 240 * scale; 0: the largest that fits the desktop
    bool fullscreen;
    const char* screenshot_dir; // where Ctrl+F5 writes; nullptr: the current folder
};

struct HostBackend {
    // Opens the host; on failure writes a one-line message to standard error and returns false.
    bool (*open)(const WindowSettings& settings);
    // Shows a picture (called at every refresh; the backend may skip unchanged pictures).
    void (*show)(const ScreenPicture& picture);
    // Hands every key press since the last call to on_key (DOS codes: ASCII, or 0 then a scan code).
    void (*pump_events)(void (*on_key)(uint8_t code));
    void (*close)();
    // The machine clock that stands for real time with this host: a browser tab has no thread for
    // the clock's interrupts and runs the page clock instead.
    ClockKind real_time_clock = ClockKind::real;
    // How long the host keeps a closing text screen up after the program ends, so that a person can
    // read it (a window closes with the program, where the PC's screen stayed); 0: not at all.
    MachineTime closing_text_hold = 0;
    // What the host offers beyond the picture: key presses of a person (the headless host has none;
    // its one key is the scripted --key-at), and an audio device for the sound kit.
    bool takes_keys = false;
    bool plays_sound = false;
};

// A closing text (s3mdemo's logo, an error message) stays up in a window, and in a capture, for a few
// seconds or until a key.
constexpr MachineTime CLOSING_TEXT_HOLD = 5 * DOT_CLOCK_HZ;

extern const HostBackend SDL_WINDOW_BACKEND;
extern const HostBackend WEB_CANVAS_BACKEND;
extern const HostBackend HEADLESS_BACKEND;
// No display, but the sound device: a terminal program's host.
extern const HostBackend TERMINAL_BACKEND;
// The window backend of this build (SDL_WINDOW_BACKEND natively; the canvas in the browser).
extern const HostBackend& WINDOW_BACKEND;

// The backend of this run (headless until the platform's start-up chooses).
const HostBackend& host();
void host_select(const HostBackend& backend);
