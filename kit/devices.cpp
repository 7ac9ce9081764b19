// Device detection and the run's settings. The host's outputs come from SDL2's audio layer; the
// silent device needs nothing and is always present, so detection always selects a device.
#include "kit/devices.h"

#include <SDL.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/trace.h"

KitDevice kit_selected_device = {KitDeviceKind::none, ""};

namespace {

constexpr KitSettings DEFAULT_SETTINGS = {KIT_DEFAULT_MIXING_RATE, true, KitInterpolation::library_default};

// The configuration; written by kit_set_defaults and kit_setup_menu on the program's thread.
struct DeviceState {
    KitSettings settings = DEFAULT_SETTINGS;
    bool host_audio_started = false;
};
DeviceState devices;

const char* kind_name(KitDeviceKind kind) {
    switch (kind) {
    case KitDeviceKind::host_output:
        return "host";
    case KitDeviceKind::silent:
        return "silent";
    default:
        return "none";
    }
}

// A host output is present when it opens with the run's settings.
bool host_output_present() {
    SDL_AudioSpec wanted{};
    wanted.freq = devices.settings.mixing_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = devices.settings.stereo ? 2 : 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) return false;
    SDL_CloseAudioDevice(device);
    return true;
}

} // namespace

void kit_set_defaults() {
    devices.settings = DEFAULT_SETTINGS;
    kit_selected_device.kind = KitDeviceKind::none;
    kit_selected_device.name[0] = '\0';
}

void kit_detect_device() {
    if (host_audio_start() && host_output_present())
        kit_select_device(KitDeviceKind::host_output, "");
    else
        kit_select_device(KitDeviceKind::silent, "");
}

const KitSettings& kit_settings() {
    return devices.settings;
}
void kit_change_settings(const KitSettings& settings) {
    devices.settings = settings;
}

void kit_select_device(KitDeviceKind kind, const char* name) {
    kit_selected_device.kind = kind;
    std::strncpy(kit_selected_device.name, name, KIT_DEVICE_NAME_BYTES - 1);
    kit_selected_device.name[KIT_DEVICE_NAME_BYTES - 1] = '\0';
    trace_event("sound_device", "kind=%s", kind_name(kind));
}

bool host_audio_allowed() {
    return !platform_headless() && !clock_is_virtual();
}

bool host_audio_start() {
    if (devices.host_audio_started) return true;
    if (!host_audio_allowed() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    devices.host_audio_started = true;
    return true;
}

std::vector<std::string> host_output_names() {
    std::vector<std::string> names;
    if (!host_audio_start()) return names;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    return names;
}

void host_audio_stop() {
    if (!devices.host_audio_started) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    devices.host_audio_started = false;
}
