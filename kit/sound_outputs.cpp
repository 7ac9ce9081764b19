// The rows of the kit's output table: the host's audio output and the silent device.
#include <string>

#include "kit/host_audio.h"
#include "kit/outputs.h"

std::string output_format_line(int32_t rate, bool stereo) {
    return std::to_string(rate) + " Hz " + (stereo ? "stereo" : "mono");
}

namespace {

bool host_available(const SoundRun& run) {
    return host_audio_start(run);
}
bool host_present(const SoundRun& run, const KitSettings& settings) {
    return host_audio_start(run) && host_output_present(settings);
}
int32_t host_open(const SoundRun& run, const char* name, const KitSettings& settings) {
    if (!host_audio_start(run) || !host_output_open(run, name, settings.mixing_rate, settings.stereo))
        return 0;
    return host_output_rate();
}
// "PulseAudio, 48000 Hz stereo, 21 ms buffer": the device's buffer is what it adds to the time from
// a pull to the sound (the sound server's own latency comes on top; SDL does not tell it).
std::string host_describe(const char* name, int32_t rate, bool stereo, bool, const char*) {
    const int32_t buffer = host_output_buffer_frames();
    const std::string buffer_text =
        buffer > 0 ? ", " + std::to_string((int64_t(buffer) * 1000 + rate / 2) / rate) + " ms buffer" : "";
    return host_audio_driver_name() + ", " + (name[0] ? std::string(name) + ", " : "") +
           output_format_line(rate, stereo) + buffer_text;
}

bool always(const SoundRun&) {
    return true;
}
bool silent_present(const SoundRun&, const KitSettings&) {
    return true;
}
int32_t silent_open(const SoundRun& run, const char*, const KitSettings& settings) {
    return silent_output_open(run, settings.stereo);
}
std::string silent_describe(const char*, int32_t, bool, bool detection_fell_back, const char* subject) {
    const std::string silently = std::string(subject) + " plays silently";
    return detection_fell_back ? "no sound device was found; " + silently : "the silent device; " + silently;
}

} // namespace

const KitSoundOutput HOST_SOUND_OUTPUT = {
    .kind = "host",
    .default_label = "Default output",
    .available = host_available,
    .present = host_present,
    .device_names = host_output_names,
    .open = host_open,
    .describe = host_describe,
    .before_start = nullptr,
    .before_position = nullptr,
    .stop_module = host_output_stop_module,
    .close = host_output_close,
    .shut_down = host_audio_stop,
};

const KitSoundOutput SILENT_SOUND_OUTPUT = {
    .kind = "silent",
    .default_label = "Silent device",
    .available = always,
    .present = silent_present,
    .device_names = nullptr, // its default alone
    .open = silent_open,
    .describe = silent_describe,
    .before_start = silent_output_before_start,
    .before_position = silent_output_before_position,
    .stop_module = silent_output_stop_module,
    .close = silent_output_close,
    .shut_down = nullptr,
};
