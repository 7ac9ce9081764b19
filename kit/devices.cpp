// Device detection and the run's settings. Detection tries the rows of the output table in order
// (kit/outputs.h); the silent device, the last, needs nothing and is always present, so detection
// always selects a device.
#include "kit/devices.h"

#include <cstring>

#include "kit/outputs.h"
#include "platform/trace.h"

KitDevice kit_selected_device = {nullptr, ""};

namespace {

constexpr KitSettings DEFAULT_SETTINGS = {KIT_DEFAULT_MIXING_RATE, true, KitInterpolation::library_default};

// The configuration; written by kit_set_defaults and kit_setup_menu on the program's thread.
struct DeviceState {
    KitSettings settings = DEFAULT_SETTINGS;
    bool detection_found_no_host = false; // the last detection fell back on the silent device
};
DeviceState devices;

} // namespace

void kit_set_defaults() {
    devices.settings = DEFAULT_SETTINGS;
    devices.detection_found_no_host = false;
    kit_selected_device.output = nullptr;
    kit_selected_device.name[0] = '\0';
}

void kit_detect_device() {
    const SoundRun run = platform_sound_run();
    for (const KitSoundOutput* output : SOUND_OUTPUTS) {
        if (!output->present(run, devices.settings)) continue;
        devices.detection_found_no_host = output != SOUND_OUTPUTS[0];
        kit_select_device(output, "");
        return;
    }
}

bool detection_found_no_host() {
    return devices.detection_found_no_host;
}

const KitSettings& kit_settings() {
    return devices.settings;
}
void kit_change_settings(const KitSettings& settings) {
    devices.settings = settings;
}

void kit_select_device(const KitSoundOutput* output, const char* name) {
    kit_selected_device.output = output;
    std::strncpy(kit_selected_device.name, name, KIT_DEVICE_NAME_BYTES - 1);
    kit_selected_device.name[KIT_DEVICE_NAME_BYTES - 1] = '\0';
    trace_event("sound_device", "kind=%s", output ? output->kind : "none");
}
