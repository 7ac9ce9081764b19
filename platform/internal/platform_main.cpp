// The platform's part of every program's start: it takes its options out of the argument list, starts
// the host, the clock, the trace and the capture, changes to the data folder, and runs the program.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/internal/capture_internal.h"
#include "platform/internal/clock_internal.h"
#include "platform/internal/data_folder.h"
#include "platform/internal/host.h"
#include "platform/internal/keyboard_buffer.h"
#include "platform/internal/machine_service.h"
#include "platform/internal/output_file.h"
#include "platform/internal/output_names.h"
#include "platform/internal/platform_internal.h"
#include "platform/internal/progress.h"
#include "platform/internal/stop_requests.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/start_point.h"
#include "platform/trace.h"

namespace {

// Paths given on the command line name places relative to where the program was started, not to
// the data folder it changes into.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path p = std::filesystem::absolute(path, error);
    return error ? path : p.string();
}

// Whether --start-at's value is written as a number (a sign, digits, a fraction): a refresh, then,
// and never a phase's name.
bool looks_numeric(const std::string& text) {
    const size_t digits_at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    return text.size() > digits_at && text.find_first_not_of("0123456789.", digits_at) == std::string::npos;
}

// --start-at's value: a whole number names a refresh, anything else a phase.
StartPoint start_point_of(const PlatformOptions& options, ClockKind run_clock) {
    StartPoint point;
    point.clock_after = run_clock;
    if (options.list_phases) {
        point.kind = StartKind::list_phases;
    } else if (!options.start_at.empty()) {
        double refresh = 0;
        if (parse_plain_decimal(options.start_at.c_str(), 0, 1e12, refresh) &&
            refresh == double(int64_t(refresh))) {
            point.kind = StartKind::refresh;
            point.refresh = int64_t(refresh);
        } else {
            point.kind = StartKind::phase;
            point.phase = options.start_at;
        }
    }
    return point;
}

// What the options ask that no run can give, said before anything is opened: a start at a number
// that is no refresh, two outputs in one file. False after the message.
bool options_can_run(const PlatformOptions& options) {
    if (!options.start_at.empty() && looks_numeric(options.start_at) &&
        start_point_of(options, ClockKind::virtual_time).kind != StartKind::refresh) {
        std::fprintf(stderr,
                     "--start-at=%s: a start point is a phase's name (--phases lists them) or a refresh, "
                     "a whole number from 0 to 1000000000000\n",
                     options.start_at.c_str());
        return false;
    }
    const std::string shared = outputs_sharing_a_file(options);
    std::fputs(shared.c_str(), stderr);
    return shared.empty();
}

// Headless runs have no display and no sound device; a terminal program plays on the sound device
// from its terminal and opens a window only when asked.
const HostBackend& host_for(const ProgramInfo& program, const PlatformOptions& options) {
    if (options.headless) return HEADLESS_BACKEND;
    if (program.terminal_program && !options.window) return TERMINAL_BACKEND;
    return WINDOW_BACKEND;
}

// The list of phases comes from a whole run in virtual time that shows and writes nothing.
void make_quiet_listing_run(PlatformOptions& options) {
    options.headless = true;
    options.clock = ClockKind::virtual_time;
    options.trace_file.clear();
    options.capture_dir.clear();
    options.video_file.clear();
}

bool start_platform(const ProgramInfo& program, PlatformOptions options) {
    if (!options_can_run(options)) return false;
    if (options.list_phases) make_quiet_listing_run(options);
    platform_set_program_name(program.name);
    platform_set_song_position_shown(program.shows_song_position);
    platform_set_sound_subject(program.terminal_program ? "the song" : "the show");
    // A window's library turns SIGINT and SIGTERM into a close of the window, and the window takes
    // SIGHUP and SIGQUIT so too; headless, they end the run the same way, with the capture and the
    // trace finished.
    const HostBackend& backend = host_for(program, options);
    if (options.headless) stop_requests_catch_signals();
    if (&backend == &WINDOW_BACKEND) stop_requests_catch_close_signals();
    output_pipes_fail_as_writes();
    host_select(backend);
    if (!options.trace_file.empty() && !trace_open(absolute(options.trace_file).c_str())) return false;
    if (!options.capture_dir.empty() &&
        !capture_open(absolute(options.capture_dir).c_str(), options.capture_threads))
        return false;
    if (!options.video_file.empty() &&
        !capture_open_video(absolute(options.video_file).c_str(), program.shows_text_screen))
        return false;
    if (!options.wav_file.empty() && !capture_open_sound_file(absolute(options.wav_file).c_str()))
        return false;
    // The screenshots go where the program was started (or where --screenshot-dir says), not into
    // the data folder.
    std::error_code here_unknown;
    const std::string here = std::filesystem::current_path(here_unknown).string();
    const std::string screenshot_dir =
        options.screenshot_dir.empty() ? here : absolute(options.screenshot_dir);
    const bool long_work = options.headless && (!options.capture_dir.empty() || !options.video_file.empty());
    const int64_t about =
        options.key_at >= 0 && (program.refreshes_about == 0 || options.key_at < program.refreshes_about)
            ? options.key_at
            : program.refreshes_about;
    progress_start(program.name, about, long_work && !options.quiet);
    if (!enter_data_folder(program.name, options.data_dir, program.data_files)) return false;
    const WindowSettings window{program.name, options.scale, options.fullscreen, screenshot_dir.c_str()};
    if (!host().open(window)) return false;
    const bool virtual_clock = options.clock ? *options.clock == ClockKind::virtual_time : options.headless;
    const ClockKind run_clock = virtual_clock ? ClockKind::virtual_time : host().real_time_clock;
    const StartPoint start = start_point_of(options, run_clock);
    start_point_set(start);
    // A headless run without a capture shows and records no refresh: its long waits cost nothing. A
    // start at a refresh needs the scan-out to know when it comes.
    const bool refreshes_seen = !options.headless || !options.capture_dir.empty() ||
                                !options.video_file.empty() || start.kind == StartKind::refresh;
    clock_set_refresh_observer(refreshes_seen ? service_refresh : nullptr);
    clock_set_wait_hook(platform_serve_stop_requests);
    // A run that starts later in the show gets there in virtual time, as fast as the machine allows.
    clock_start(start.kind == StartKind::program_start ? run_clock : ClockKind::virtual_time);
    if (options.machine_fps >= 0) clock_set_machine_fps(options.machine_fps);
    if (options.key_at >= 0) keyboard_script_key_at(options.key_at);
    console_clear_text_screen();
    return true;
}

} // namespace

int platform_main(const ProgramEntry& entry, int argc, char** argv) {
    const ProgramInfo& program = entry.info;
    PlatformOptions options;
    platform_set_program_name(program.name); // for the options' messages
    if (!parse_platform_options(argc, argv, options, program.options)) return 1;
    if (options.help || options.man) {
        std::fputs((options.man ? platform_man_page(program) : platform_usage(program)).c_str(), stdout);
        return 0;
    }
    if (!start_platform(program, options)) return 1;
    platform_exit(entry.run(argc, argv));
}
