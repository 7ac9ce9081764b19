// The host's audio device through SDL2. SDL calls the mixer from its own audio thread whenever the
// device needs frames, so the music goes on however long the program's thread is busy.
//
// A run that starts later in the show opens the device in its quiet prelude, in virtual time: the
// device stays paused and a clock timer moves the music on in step with machine time, its frames
// dropped, so that the device plays from the music's place at the start point once the output begins.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "kit/mixer.h"
#include "kit/outputs.h"
#include "platform/clock.h"
#include "platform/start_point.h"

namespace {

constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024; // about 21 ms at 48 kHz
// Longer than any fade plus one device buffer; a device that stalls does not hold up the stop.
constexpr std::chrono::milliseconds FADE_TIMEOUT{250};

// The open device; written by the program's thread at open and close, the prelude's fields by its
// timer (on the program's thread in virtual time, the interrupt thread in real time).
struct HostOutputState {
    SDL_AudioDeviceID device = 0;
    int32_t rate = 0;
    int channels = 2;
    int prelude_timer = 0;
    bool prelude_over = false;
    int64_t prelude_frames = 0; // frames mixed and dropped, counted from machine time 0
    std::vector<float> dropped;
};
HostOutputState host_output;

int64_t device_frame_at(MachineTime t) {
    return t * host_output.rate / DOT_CLOCK_HZ;
}

// Mixes up to the machine time reached and drops the frames; once the output has begun, lets the
// device play from there. The device is paused meanwhile, so SDL does not call the mixer.
void on_prelude_refresh(void* /*context*/) {
    if (host_output.prelude_over) return;
    const int64_t target = device_frame_at(clock_now());
    while (host_output.prelude_frames < target) {
        const size_t frames = size_t(std::min<int64_t>(1024, target - host_output.prelude_frames));
        host_output.dropped.resize(frames * size_t(host_output.channels));
        mixer_render(host_output.dropped.data(), frames, host_output.channels);
        host_output.prelude_frames += int64_t(frames);
    }
    if (output_quiet()) return;
    host_output.prelude_over = true;
    SDL_PauseAudioDevice(host_output.device, 0);
}

void start_prelude() {
    host_output.prelude_over = false;
    host_output.prelude_frames = device_frame_at(clock_now());
    const MachineTime next_refresh = refresh_start(clock_now() / REFRESH_PERIOD + 1);
    host_output.prelude_timer = clock_add_timer(next_refresh, REFRESH_PERIOD, on_prelude_refresh, nullptr);
}

void fill_device(void* /*context*/, Uint8* stream, int bytes) {
    const size_t frames = size_t(bytes) / (sizeof(float) * size_t(host_output.channels));
    mixer_render(reinterpret_cast<float*>(stream), frames, host_output.channels);
}

} // namespace

bool host_output_open(const char* name, int32_t rate, bool stereo) {
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = stereo ? 2 : 1;
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = fill_device;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts, so the callback always sees the format asked for.
    host_output.channels = wanted.channels;
    host_output.rate = rate;
    host_output.device = SDL_OpenAudioDevice(name && name[0] ? name : nullptr, 0, &wanted, &obtained, 0);
    if (host_output.device == 0) return false;
    if (output_quiet())
        start_prelude();
    else
        SDL_PauseAudioDevice(host_output.device, 0);
    return true;
}

int32_t host_output_rate() {
    return host_output.rate;
}

void host_output_stop_module() {
    mixer_request_fade_out();
    mixer_wait_faded(FADE_TIMEOUT);
    mixer_detach();
}

void host_output_close() {
    if (host_output.prelude_timer != 0) clock_remove_timer(host_output.prelude_timer);
    host_output.prelude_timer = 0;
    if (host_output.device == 0) return;
    SDL_CloseAudioDevice(host_output.device); // waits for a running callback to return
    host_output.device = 0;
}
