// The host's audio output in the browser: the show's worker (web/audio_web.js) keeps an AudioWorklet
// player a little ahead, asking web_audio_fill for frames whenever the player reports what it has
// played, and web_audio_fill renders them with the mixer, as the SDL2 device's callback does
// natively. The request comes from the worker's event loop, while the program sleeps in a wait of
// the page clock; the retrace timer stays on the machine clock.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/mixer.h"
#include "kit/output_prelude.h"
#include "kit/outputs.h"
#include "platform/clock.h"

namespace {

// The fade-out is 5 ms; the worker renders it within one report of the player (about 21 ms), and the
// player, which plays out what it has when the output closes, plays it within the worker's lead.
constexpr unsigned FADE_WAIT_MS = 100;

// clang-format off
EM_JS(int, web_audio_open, (int rate, int channels, double opened_at),
      { return Module.webAudio.open(rate, channels, opened_at); });
EM_JS(void, web_audio_close, (), { Module.webAudio.close(); });
// clang-format on

// The open output; written by the program's thread at open and close, read by web_audio_fill.
struct WebOutputState {
    bool open = false;
    int32_t rate = 0;
    int channels = 2;
    std::vector<float> frames; // interleaved, one request
};
WebOutputState web_output;

} // namespace

// Called by the worker's sound pump: renders `frame_count` interleaved frames, whose first is heard
// `heard_in_ms` from now, and returns where they are (or null when the output is closed). The song
// keeps the machine's time: the pull is placed at the machine time it is heard at, the host's time
// (which page time follows, and catches up with after a freeze of the page or a busy worker) plus
// that wait, so the mixer drops, with its ramps, what a late start or a stall made the song miss. A
// virtual run's machine is not in step with the page's time: its song goes on frame after frame.
extern "C" EMSCRIPTEN_KEEPALIVE float* web_audio_fill(int frame_count, double heard_in_ms) {
    if (!web_output.open || frame_count <= 0) return nullptr;
    web_output.frames.resize(size_t(frame_count) * size_t(web_output.channels));
    float* out = web_output.frames.data();
    // Before the start point of a later start the prelude's timer moves the music on: silence here.
    if (output_prelude_running()) {
        std::fill(web_output.frames.begin(), web_output.frames.end(), 0.0f);
    } else if (clock_is_virtual()) {
        mixer_render_faded(out, size_t(frame_count), web_output.channels);
    } else {
        const auto wait = MachineTime(std::llround(heard_in_ms * double(DOT_CLOCK_HZ) / 1000.0));
        mixer_render_in_step(out, size_t(frame_count), web_output.channels, clock_host_now() + wait);
    }
    return out;
}

// The song frame the next render begins at, for the browser test's recording, which compares what
// the mixer rendered with the native capture frame by frame of the song, across the drops.
extern "C" EMSCRIPTEN_KEEPALIVE double web_audio_song_frame() {
    return double(mixer_song_frame());
}

// Whether the mixer has a module: asked by the worker before each render, so that its recording for the
// browser test starts with the module's first frame (a start takes effect between two renders).
extern "C" EMSCRIPTEN_KEEPALIVE int web_audio_module_attached() {
    return mixer_plays_any() ? 1 : 0;
}

bool host_output_open(const SoundRun& run, const char*, int32_t rate, bool stereo) {
    web_output.channels = stereo ? 2 : 1;
    // The page's context may run at another rate than the one asked for; the mixer renders at the
    // context's, so the music keeps its pitch. The machine time of the opening goes to the worker for
    // the browser test's recording, which it aligns with the native capture by it.
    const int obtained = web_audio_open(rate, web_output.channels, double(clock_now()));
    if (obtained <= 0) return false;
    web_output.rate = obtained;
    web_output.open = true;
    if (run.quiet()) output_prelude_start(run, obtained, web_output.channels, [] {});
    return true;
}

int32_t host_output_rate() {
    return web_output.rate;
}

int32_t host_output_buffer_frames() {
    return 0; // the page's player keeps its own lead, which the kit does not see
}

void host_output_stop_module() {
    mixer_request_fade_out();
    emscripten_sleep(FADE_WAIT_MS); // the worker renders the fade and the player plays it meanwhile
    mixer_detach();
}

void host_output_close() {
    output_prelude_stop();
    if (!web_output.open) return;
    web_audio_close();
    web_output.open = false;
}
