// The page's canvas, for the browser build: shows the 320 x 200 screen (or the 640 x 400 text screen)
// at 4:3, scaled by a whole factor with nearest-neighbour sampling, and takes the page's key presses
// as keys. The program runs in a worker of the page (web/show_worker.js), which draws into the
// canvas the page handed over; the drawing is the worker's script (web/host_web.js), the scale and
// the key codes the page's (web/page.js). This file hands the script each changed picture, as RGBA in
// one buffer that stays in place, and takes the keys.
//
// The worker gives the program no thread to block: the machine clock runs as the page clock, whose
// waits sleep through emscripten_sleep (Asyncify returns to the worker's event loop meanwhile, which
// is when key presses and the sound's buffer requests arrive).
#include <emscripten.h>

#include <cmath>
#include <cstring>

#include "platform/clock.h"
#include "platform/internal/host.h"
#include "platform/internal/scan_out.h"

namespace {

// clang-format off
EM_JS(void, web_canvas_open, (), { Module.webCanvas.open(); });
EM_JS(void, web_canvas_draw, (const uint8_t* rgba, int width, int height, double refresh),
      { Module.webCanvas.draw(rgba, width, height, refresh); });
EM_JS(int, web_canvas_next_key, (), { return Module.webCanvas.nextKey(); });
EM_JS(void, web_canvas_close, (), { Module.webCanvas.close(); });
// clang-format on

// The picture last handed to the page, as the screen had it (colour indices and palette) and as RGBA;
// used by the program's thread only.
struct CanvasState {
    uint8_t rgba[640 * 400 * 4];
    uint8_t shown_pixels[640 * 400];
    uint8_t shown_palette[768];
    int shown_width = 0;
    int shown_height = 0;
    bool open = false;
};
CanvasState canvas;

void web_sleep(double milliseconds) {
    emscripten_sleep(unsigned(std::ceil(milliseconds)));
}

bool web_open(const WindowSettings&) {
    clock_set_host_sleep(web_sleep);
    web_canvas_open();
    canvas.open = true;
    return true;
}

bool same_as_shown(const ScreenPicture& picture, size_t count) {
    return picture.width == canvas.shown_width && picture.height == canvas.shown_height &&
           std::memcmp(picture.pixels, canvas.shown_pixels, count) == 0 &&
           std::memcmp(picture.palette, canvas.shown_palette, sizeof canvas.shown_palette) == 0;
}

// Each colour index becomes its palette entry's four RGBA bytes, looked up in one table.
void convert_to_rgba(const ScreenPicture& picture, size_t count) {
    uint8_t colours[256][4];
    for (int i = 0; i < 256; ++i) {
        std::memcpy(colours[i], picture.palette + 3 * i, 3);
        colours[i][3] = 255;
    }
    for (size_t i = 0; i < count; ++i) std::memcpy(canvas.rgba + 4 * i, colours[picture.pixels[i]], 4);
}

void web_show(const ScreenPicture& picture) {
    if (!canvas.open || picture.width * picture.height > 640 * 400) return;
    const size_t count = size_t(picture.width * picture.height);
    // An unchanged screen costs no drawing: a paused show stays quiet on the CPU.
    if (same_as_shown(picture, count)) return;
    std::memcpy(canvas.shown_pixels, picture.pixels, count);
    std::memcpy(canvas.shown_palette, picture.palette, sizeof canvas.shown_palette);
    canvas.shown_width = picture.width;
    canvas.shown_height = picture.height;
    convert_to_rgba(picture, count);
    web_canvas_draw(canvas.rgba, picture.width, picture.height, double(scan_out_current_refresh()));
}

void web_pump_events(void (*on_key)(uint8_t)) {
    for (int code = web_canvas_next_key(); code >= 0; code = web_canvas_next_key()) on_key(uint8_t(code));
}

// The screen stays on the canvas after the end: the text the program wrote last (the end logo) is
// drawn once more, since the program may end before the next refresh shows it.
void web_close() {
    if (!canvas.open) return;
    web_show(current_screen_picture());
    web_canvas_close();
    canvas.open = false;
}

} // namespace

const HostBackend WEB_CANVAS_BACKEND = {
    .open = web_open,
    .show = web_show,
    .pump_events = web_pump_events,
    .close = web_close,
    .real_time_clock = ClockKind::page, // no thread for the clock's interrupts in a tab
    .closing_text_hold = 0,             // the end screen stays on the canvas
    .takes_keys = true,
    .plays_sound = true,
};
const HostBackend& WINDOW_BACKEND = WEB_CANVAS_BACKEND;
