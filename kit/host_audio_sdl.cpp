// The host's audio layer through SDL2: started on demand, lists the output devices, and tells whether
// an output opens with the run's settings.
#include <SDL.h>

#include <cstring>

#include "kit/host_audio.h"
#include "platform/library_chatter.h"

namespace {
// Written by the program's thread.
struct HostAudioState {
    bool started = false;
};
HostAudioState host_audio;
} // namespace

bool host_output_present(const KitSettings& settings) {
    SDL_AudioSpec wanted{};
    wanted.freq = settings.mixing_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = settings.stereo ? 2 : 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) return false;
    SDL_CloseAudioDevice(device);
    return true;
}

bool host_audio_start(const SoundRun& run) {
    if (host_audio.started) return true;
    if (!run.device_allowed) return false;
    silence_library_chatter();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    host_audio.started = true;
    return true;
}

std::vector<std::string> host_output_names(const SoundRun& run) {
    std::vector<std::string> names;
    if (!host_audio_start(run)) return names;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    return names;
}

void host_audio_stop() {
    if (!host_audio.started) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    host_audio.started = false;
}

std::string host_audio_driver_name() {
    const char* driver = host_audio.started ? SDL_GetCurrentAudioDriver() : nullptr;
    if (!driver) return "no driver";
    // SDL's names in lower case, as the systems call themselves.
    constexpr const char* KNOWN[][2] = {{"alsa", "ALSA"},         {"pulseaudio", "PulseAudio"},
                                        {"pipewire", "PipeWire"}, {"jack", "JACK"},
                                        {"sndio", "sndio"},       {"dsp", "OSS"}};
    for (const auto& known : KNOWN)
        if (std::strcmp(driver, known[0]) == 0) return known[1];
    return driver;
}
