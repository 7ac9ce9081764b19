// The platform's part of every program's start: it takes its options out of the argument list, starts
// the host, the clock, the trace and the capture, changes to the data folder, and runs the program.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/capture_internal.h"
#include "platform/clock.h"
#include "platform/clock_internal.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "platform/host.h"
#include "platform/keyboard_internal.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/scan_out.h"
#include "platform/stop_requests.h"
#include "platform/trace.h"

namespace {

// Paths given on the command line name places relative to where the program was started, not to
// the data folder it changes into.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path p = std::filesystem::absolute(path, error);
    return error ? path : p.string();
}

bool start_platform(const ProgramInfo& program, const PlatformOptions& options) {
    platform_set_program_name(program.name);
    platform_set_headless(options.headless);
    // A window's library turns these signals into a close of the window; headless, they end the run
    // the same way, with the capture and the trace finished.
    if (options.headless) stop_requests_catch_signals();
    host_select(options.headless ? HEADLESS_BACKEND : WINDOW_BACKEND);
    if (!options.trace_file.empty() && !trace_open(absolute(options.trace_file).c_str())) return false;
    if (!options.capture_dir.empty() &&
        !capture_open(absolute(options.capture_dir).c_str(), options.capture_threads))
        return false;
    if (!options.wav_file.empty() && !capture_open_sound_file(absolute(options.wav_file).c_str()))
        return false;
    if (!enter_data_folder(program.name, options.data_dir, program.data_files)) return false;
    const WindowSettings window{program.name, options.scale, options.fullscreen};
    if (!host().open(window)) return false;
    const bool virtual_clock = options.clock == 1 || (options.clock < 0 && options.headless);
    // A headless run without a capture shows and records no refresh: its long waits cost nothing.
    const bool refreshes_seen = !options.headless || !options.capture_dir.empty();
    clock_set_refresh_observer(refreshes_seen ? scan_out_refresh : nullptr);
    clock_set_wait_hook(platform_serve_stop_requests);
    clock_start(virtual_clock ? ClockKind::virtual_time : host().real_time_clock);
    if (options.machine_fps >= 0) clock_set_machine_fps(options.machine_fps);
    if (options.key_at >= 0) keyboard_script_key_at(options.key_at);
    console_clear_text_screen();
    return true;
}

} // namespace

int platform_main(const ProgramInfo& program, int (*run_program)(int, char**), int argc, char** argv) {
    PlatformOptions options;
    if (!parse_platform_options(argc, argv, options)) return 1;
    if (options.help || options.man) {
        std::fputs((options.man ? platform_man_page(program) : platform_usage(program)).c_str(), stdout);
        return 0;
    }
    if (!start_platform(program, options)) return 1;
    platform_exit(run_program(argc, argv));
}
