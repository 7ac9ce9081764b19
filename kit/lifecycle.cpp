// The top of the kit: kit_init and kit_close, the operations that can fail (loading, playing, the
// retrace timer's start), and the failure itself, which undoes all of it before the report. The
// modules, the mixer, the outputs and the retrace timer below return what went wrong and call
// nothing up here; errors.cpp, at the bottom, only reports.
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
#include "platform/sound_run.h"

namespace {

// The open output, a row of the output table, and the run it was opened for; written by kit_init and
// kit_close on the program's thread.
struct LifecycleState {
    const KitSoundOutput* output = nullptr;
    SoundRun run{};
    int32_t rate = 0;
    bool exit_routine_registered = false;
};
LifecycleState lifecycle;

// Whatever the program's end, a failure's too, the device is closed and the kit's threads (the
// mixing, the decoding ahead) are joined before the outputs and the host go away.
void close_at_exit() {
    kit_shut_down_quietly();
}

// The device failure names a choice of the set-up menu that works instead: the default output when
// another output was named and the default opens, else the silent device, which always does.
[[noreturn]] void fail_output(const KitSoundOutput& output, const KitSettings& settings) {
    const bool named = kit_selected_device.name[0] != '\0';
    const std::string device = named ? kit_selected_device.name : "the default output";
    const bool default_works = named && output.present(lifecycle.run, settings);
    kit_fail_with_detail(KIT_ERROR_DEVICE_FAILURE,
                         "sound: " + device + " does not open at " +
                             output_format_line(settings.mixing_rate, settings.stereo) + "; choose " +
                             (default_works ? "1. Default output" : "0. Silent device") +
                             " under 1. Output device in the sound set-up");
}

// One line when the sound starts, saying what plays it; runs that cannot have a device (headless, or
// on the virtual clock) play silently by design and say nothing.
void report_output(const KitSettings& settings) {
    if (!lifecycle.run.device_allowed) return;
    const std::string line =
        lifecycle.output->describe(kit_selected_device.name, lifecycle.rate, settings.stereo,
                                   detection_found_no_host(), lifecycle.run.subject);
    std::fprintf(stderr, "sound: %s\n", line.c_str());
}

void open_output() {
    const KitSettings& settings = kit_settings();
    const KitSoundOutput& output = *kit_selected_device.output;
    lifecycle.run = platform_sound_run();
    const int32_t rate = output.open(lifecycle.run, kit_selected_device.name, settings);
    if (rate <= 0) fail_output(output, settings);
    lifecycle.output = &output;
    lifecycle.rate = rate;
    report_output(settings);
}

void stop_playing() {
    if (!mixer_plays_any() || !lifecycle.output) return;
    lifecycle.output->stop_module();
}

void close_output() {
    stop_playing();
    if (lifecycle.output) lifecycle.output->close();
    lifecycle.output = nullptr;
    for (const KitSoundOutput* output : SOUND_OUTPUTS)
        if (output->shut_down) output->shut_down();
}

void start_playing(KitModule* module, int extra_channels, int32_t repeats,
                   int32_t subsong = MIXER_SONG_START) {
    if (!module_is_loaded(module) || extra_channels < 0) kit_fail(KIT_ERROR_INVALID_ARGUMENTS);
    if (!lifecycle.output) kit_fail(KIT_ERROR_CHANNELS_NOT_OPEN);
    stop_playing(); // one module at a time
    if (lifecycle.output->before_start) lifecycle.output->before_start();
    mixer_start(module, lifecycle.rate, repeats, subsong);
}

} // namespace

void kit_init() {
    if (lifecycle.output) return;
    if (kit_device_empty(kit_selected_device)) kit_detect_device();
    if (!lifecycle.exit_routine_registered) {
        platform_at_exit(close_at_exit, true);
        lifecycle.exit_routine_registered = true;
    }
    open_output();
}

void kit_play_module(KitModule* module, int extra_channels) {
    start_playing(module, extra_channels, MIXER_LOOP_FOREVER);
}

void kit_play_module_once(KitModule* module, int extra_channels) {
    start_playing(module, extra_channels, 0);
}

void kit_play_subsong(KitModule* module, int32_t subsong, int32_t repeats) {
    start_playing(module, 0, repeats, subsong);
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
    if (lifecycle.output && lifecycle.output->before_position) lifecycle.output->before_position();
    return mixer_position(module);
}

void kit_shut_down_quietly() {
    kit_close();
    mixer_detach();
    release_all_modules();
}

void kit_fail(int code) {
    kit_shut_down_quietly();
    kit_report_failure(code, nullptr);
}

void kit_fail_with_detail(int code, const std::string& detail) {
    kit_shut_down_quietly();
    kit_report_failure(code, detail.c_str());
}

KitModule* kit_load_module(const char* file, const KitPlayer* player, void (*loading)()) {
    KitModule* module = nullptr;
    std::string detail;
    const int status = module_load_file(file, player, loading, module, detail);
    if (status == KIT_OK) return module;
    if (detail.empty()) kit_fail(status);
    kit_fail_with_detail(status, detail);
}

int kit_measure_frame(uint16_t* period) {
    if (!period) kit_fail(KIT_ERROR_INVALID_ARGUMENTS);
    retrace_measure_frame(*period);
    return KIT_OK;
}

void kit_start_retrace_timer(uint16_t period, void (*before_retrace)(), void (*at_retrace)(),
                             void (*after_retrace)()) {
    if (!retrace_timer_start(period, before_retrace, at_retrace, after_retrace))
        kit_fail(KIT_ERROR_INVALID_ARGUMENTS);
}
