// kit_init and kit_close, and the module operations that need the open output: play, stop, free.
#include "kit/lifecycle.h"

#include <cstdio>
#include <string>

#include "kit/devices.h"
#include "kit/errors.h"
#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/module.h"
#include "kit/outputs.h"
#include "kit/retrace_timer.h"
#include "platform/platform.h"

namespace {

enum class KitOutput : uint8_t { none, host, silent };

// The open output; written by kit_init and kit_close on the program's thread.
struct LifecycleState {
    KitOutput output = KitOutput::none;
    int32_t rate = 0;
    bool exit_routine_registered = false;
};
LifecycleState lifecycle;

// Whatever the program's end, the device is closed before the host goes away.
void close_at_exit() {
    kit_shut_down_quietly();
}

std::string format_line(int32_t rate, bool stereo) {
    return std::to_string(rate) + " Hz " + (stereo ? "stereo" : "mono");
}

// The device failure names a choice of the set-up menu that works instead: the default output when
// another output was named and the default opens, else the silent device, which always does.
[[noreturn]] void fail_host_output(const KitSettings& settings) {
    const bool named = kit_selected_device.name[0] != '\0';
    const std::string device = named ? kit_selected_device.name : "the default output";
    const bool default_works = named && host_audio_start() && host_output_present();
    kit_fail_with_detail(KIT_ERROR_DEVICE_FAILURE,
                         "sound: " + device + " does not open at " +
                             format_line(settings.mixing_rate, settings.stereo) + "; choose " +
                             (default_works ? "1. Default output" : "0. Silent device") +
                             " under 1. Output device in the sound set-up");
}

// One line when the sound starts, saying what plays it; runs that cannot have host audio (headless, or
// on the virtual clock) play silently by design and say nothing.
void report_output(const KitSettings& settings) {
    if (!host_audio_allowed()) return;
    std::string line;
    if (lifecycle.output == KitOutput::host)
        line = host_audio_driver_name() + ", " +
               (kit_selected_device.name[0] ? std::string(kit_selected_device.name) + ", " : "") +
               format_line(lifecycle.rate, settings.stereo);
    else if (detection_found_no_host())
        line = "no sound device was found; the show plays silently";
    else
        line = "the silent device; the show plays silently";
    std::fprintf(stderr, "sound: %s\n", line.c_str());
}

void open_output() {
    const KitSettings& settings = kit_settings();
    if (kit_selected_device.kind == KitDeviceKind::host_output) {
        if (!host_audio_start() ||
            !host_output_open(kit_selected_device.name, settings.mixing_rate, settings.stereo))
            fail_host_output(settings);
        lifecycle.output = KitOutput::host;
        lifecycle.rate = host_output_rate();
    } else {
        lifecycle.rate = silent_output_open(settings.stereo);
        lifecycle.output = KitOutput::silent;
    }
    report_output(settings);
}

void stop_playing() {
    if (!mixer_plays_any()) return;
    if (lifecycle.output == KitOutput::host) host_output_stop_module();
    if (lifecycle.output == KitOutput::silent) silent_output_stop_module();
}

void close_output() {
    stop_playing();
    if (lifecycle.output == KitOutput::host) host_output_close();
    if (lifecycle.output == KitOutput::silent) silent_output_close();
    lifecycle.output = KitOutput::none;
    host_audio_stop();
}

void start_playing(KitModule* module, int extra_channels, bool once) {
    if (!module_is_loaded(module) || extra_channels < 0) kit_fail(KIT_ERROR_INVALID_ARGUMENTS);
    if (lifecycle.output == KitOutput::none) kit_fail(KIT_ERROR_CHANNELS_NOT_OPEN);
    stop_playing(); // one module at a time
    if (lifecycle.output == KitOutput::silent) silent_output_sync();
    mixer_start(module, lifecycle.rate, once);
}

} // namespace

void kit_init() {
    if (lifecycle.output != KitOutput::none) return;
    if (kit_device_empty(kit_selected_device)) kit_detect_device();
    if (!lifecycle.exit_routine_registered) {
        platform_at_exit(close_at_exit);
        lifecycle.exit_routine_registered = true;
    }
    open_output();
}

void kit_play_module(KitModule* module, int extra_channels) {
    start_playing(module, extra_channels, false);
}

void kit_play_module_once(KitModule* module, int extra_channels) {
    start_playing(module, extra_channels, true);
}

void kit_stop_module(KitModule* module) {
    if (!module_is_loaded(module)) kit_fail_shutdown(KIT_ERROR_INVALID_ARGUMENTS);
    if (mixer_plays(module)) stop_playing();
}

void kit_free_module(KitModule* module) {
    if (!module_is_loaded(module)) kit_fail_shutdown(KIT_ERROR_INVALID_ARGUMENTS);
    if (mixer_plays(module)) stop_playing();
    module_release(module);
}

void kit_close() {
    kit_stop_retrace_timer();
    close_output();
}

KitPosition kit_module_position(const KitModule* module) {
    if (lifecycle.output == KitOutput::silent) silent_output_catch_up();
    return mixer_position(module);
}

void kit_shut_down_quietly() {
    kit_close();
    mixer_detach();
    release_all_modules();
}
