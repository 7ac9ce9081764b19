// The kit's configuration and the selection of its sound device.
#pragma once

#include <cstdint>

#include "kit/kit.h"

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
