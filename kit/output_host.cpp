// The host's audio device through SDL2. SDL calls the mixer from its own audio thread whenever the
// device needs frames, so the music goes on however long the program's thread is busy; each pull
// tells the mixer the machine time, so that the song stays where the machine's clock is (or, with a
// player's pacing, goes on where it was). The pull's frames go to the sound tap's ring: the audio
// thread writes no file and takes no lock of the recording.
#include <SDL.h>

#include "kit/mixer.h"
#include "kit/output_prelude.h"
#include "kit/outputs.h"
#include "kit/sound_tap.h"
#include "platform/clock.h"

namespace {

constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024; // about 21 ms at 48 kHz
// Longer than any fade plus one device buffer; a device that stalls does not hold up the stop.
constexpr std::chrono::milliseconds FADE_TIMEOUT{250};

// The open device; written by the program's thread at open and close.
struct HostOutputState {
    SDL_AudioDeviceID device = 0;
    int32_t rate = 0;
    int channels = 2;
    int32_t buffer_frames = 0; // the device's buffer, as SDL opened it
};
HostOutputState host_output;

// The device stops and goes on with the machine clock.
void pause_device(bool paused) {
    if (output_prelude_running()) return; // the prelude lets the device play when it ends
    if (!paused) mixer_realign_in_step();
    SDL_PauseAudioDevice(host_output.device, paused ? 1 : 0);
}

void fill_device(void* /*context*/, Uint8* stream, int bytes) {
    const size_t frames = size_t(bytes) / (sizeof(float) * size_t(host_output.channels));
    float* out = reinterpret_cast<float*>(stream);
    const MachineTime now = clock_now();
    mixer_render_in_step(out, frames, host_output.channels, now);
    sound_tap_pulled(out, frames, now); // what the device plays, as it takes it
}

void play() {
    SDL_PauseAudioDevice(host_output.device, 0);
}

} // namespace

bool host_output_open(const SoundRun& run, const char* name, int32_t rate, bool stereo) {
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
    host_output.buffer_frames = obtained.samples;
    // The device opens paused: its callback, the tap's only feed beside the prelude, has not run yet.
    sound_tap_open(run.recording, rate, wanted.channels, TapWriter::own_thread);
    // A run that starts later in the show: the device waits, paused, for the start point.
    if (run.quiet())
        output_prelude_start(run, rate, host_output.channels, play);
    else
        play();
    clock_set_pause_listener(pause_device);
    return true;
}

int32_t host_output_rate() {
    return host_output.rate;
}

int32_t host_output_buffer_frames() {
    return host_output.buffer_frames;
}

void host_output_stop_module() {
    mixer_request_fade_out();
    mixer_wait_faded(FADE_TIMEOUT);
    mixer_detach();
}

void host_output_close() {
    output_prelude_stop();
    if (host_output.device == 0) return;
    clock_set_pause_listener(nullptr);
    SDL_CloseAudioDevice(host_output.device); // waits for a running callback to return
    host_output.device = 0;
    sound_tap_close();
}
