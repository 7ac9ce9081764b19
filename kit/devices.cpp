// Device detection and the run's settings. The host's outputs come from the host's audio layer
// (host_audio_sdl.cpp natively, host_audio_web.cpp in the browser); the silent device needs nothing and
// is always present, so detection always selects a device.
#include "kit/devices.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/start_point.h"
#include "platform/trace.h"

KitDevice kit_selected_device = {KitDeviceKind::none, ""};

namespace {

constexpr KitSettings DEFAULT_SETTINGS = {KIT_DEFAULT_MIXING_RATE, true, KitInterpolation::library_default};

// The configuration; written by kit_set_defaults and kit_setup_menu on the program's thread.
struct DeviceState {
    KitSettings settings = DEFAULT_SETTINGS;
    bool detection_found_no_host = false; // the last detection fell back on the silent device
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

} // namespace

void kit_set_defaults() {
    devices.settings = DEFAULT_SETTINGS;
    devices.detection_found_no_host = false;
    kit_selected_device.kind = KitDeviceKind::none;
    kit_selected_device.name[0] = '\0';
}

void kit_detect_device() {
    const bool found = host_audio_start() && host_output_present();
    devices.detection_found_no_host = !found;
    kit_select_device(found ? KitDeviceKind::host_output : KitDeviceKind::silent, "");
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

void kit_select_device(KitDeviceKind kind, const char* name) {
    kit_selected_device.kind = kind;
    std::strncpy(kit_selected_device.name, name, KIT_DEVICE_NAME_BYTES - 1);
    kit_selected_device.name[KIT_DEVICE_NAME_BYTES - 1] = '\0';
    trace_event("sound_device", "kind=%s", kind_name(kind));
}

bool host_audio_allowed() {
    return !platform_headless() && !run_clock_is_virtual();
}
