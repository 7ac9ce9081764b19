// The kit's configuration, the selection of its sound device, and the host's audio layer (SDL2
// natively, Web Audio in the browser) under the host's output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "platform/sound_run.h"

enum class KitInterpolation : uint8_t { library_default, amiga };

// The settings of a run; written by kit_set_defaults and kit_setup_menu (the program's thread),
// then only read.
struct KitSettings {
    int32_t mixing_rate;
    bool stereo;
    KitInterpolation interpolation;
};
constexpr int32_t KIT_DEFAULT_MIXING_RATE = 48000;
// The silent device renders at the capture's rate, so that a captured run's sound lines up.
constexpr int32_t KIT_SILENT_DEVICE_RATE = 48000;
// The rate of the silent device when nothing captures its sound.
constexpr int32_t KIT_SILENT_QUIET_RATE = 8000;

const KitSettings& kit_settings();
void kit_change_settings(const KitSettings& settings);
void kit_select_device(const KitSoundOutput* output, const char* name);
// Whether the last kit_detect_device found no host output and chose the silent device.
bool detection_found_no_host();

// The host's audio layer (host_audio_sdl.cpp natively, host_audio_web.cpp in the browser).
// Starts it if the run allows a device and the host has one; false when there is none.
bool host_audio_start(const SoundRun& run);
// A host output is present when it opens with these settings.
bool host_output_present(const KitSettings& settings);
// The host's output devices by name (empty when there is no host audio).
std::vector<std::string> host_output_names(const SoundRun& run);
// The sound system the host's audio layer plays through ("ALSA", "PulseAudio", ...).
std::string host_audio_driver_name();
// Ends the host's audio layer (kit_close).
void host_audio_stop();
