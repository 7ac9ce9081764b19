// The end of every program, and what the start-up chose.
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/internal/capture_internal.h"
#include "platform/internal/clock_internal.h"
#include "platform/internal/host.h"
#include "platform/internal/machine_service.h"
#include "platform/internal/phase_list.h"
#include "platform/internal/platform_internal.h"
#include "platform/internal/progress.h"
#include "platform/internal/scan_out.h"
#include "platform/internal/stop_requests.h"
#include "platform/keyboard.h"
#include "platform/start_point.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace {

struct ExitRoutine {
    void (*routine)();
    bool run_on_error;
};

// What the start-up chose, and the routines to run at the end; written by the program's thread.
struct PlatformState {
    const char* program_name = "program";
    bool song_position_shown = false;
    const char* sound_subject = "the show";
    std::vector<ExitRoutine> exit_routines;
    bool exiting = false;
    bool failure_reported = false;
    int exit_status = 0;  // once exiting
    size_t next_step = 0; // of FINISH_STEPS
};
PlatformState platform;

// Runs the registered routines, newest first; each leaves the list before it runs, so that a routine
// that fails and ends the program through platform_fatal is not run a second time.
void run_exit_routines(bool error) {
    std::vector<ExitRoutine>& list = platform.exit_routines;
    for (;;) {
        const auto newest = std::find_if(list.rbegin(), list.rend(),
                                         [error](const ExitRoutine& e) { return !error || e.run_on_error; });
        if (newest == list.rend()) return;
        const ExitRoutine entry = *newest;
        list.erase(std::next(newest).base());
        entry.routine();
    }
}

// A program that ends on a text screen with something written on it (a closing logo, an error message)
// leaves it up for the host's hold, or until a key, before the window goes; a key pressed during the
// show ends the hold at once, since it is still pending. A capture shows what the window shows, so it
// holds the screen as long, in any clock, with the sound silent meanwhile.
void hold_closing_text() {
    const bool captured = capture_takes_frames() || capture_takes_sound();
    const MachineTime hold = captured ? CLOSING_TEXT_HOLD : host().closing_text_hold;
    if (hold <= 0 || (clock_is_virtual() && !captured) || vga_current_mode() != VIDEO_MODE_TEXT ||
        console_text_screen_blank())
        return;
    const MachineTime until = clock_now() + hold;
    while (clock_now() < until && !key_pending() && stop_request_signal() == 0 &&
           stop_request_failure().empty())
        clock_wait_until(std::min(until, refresh_start(clock_refresh_count() + 1)));
}

// The end of a quiet run: --phases writes its list and ends with 0, a start point never reached is
// a failure. A signal's end is the signal's, at whatever stage of the run it came.
int status_after_quiet_run(int status) {
    if (stop_request_signal() != 0 && status == 128 + stop_request_signal()) return status;
    if (start_point().kind == StartKind::list_phases && output_quiet()) return phase_list_write() ? 0 : 1;
    return start_point_reached_at_exit() ? status : 1;
}

// An output that failed while the run was being finished: its message, and status 1.
int report_late_failure(int status) {
    const std::string failure = stop_request_failure();
    if (failure.empty() || platform.failure_reported) return status;
    console_write_error_text(failure.c_str());
    return 1;
}

// Where the run's frames and sound end: at the end of the last refresh scanned out, whose frame shows
// that whole refresh, however far into it (or, in real time, past it) the run got; the sound is
// silent from the run's last moment to there. A run that scans out nothing (its sound alone) ends
// where a capture of it would: at the end of the refresh it is in.
MachineTime run_end_time() {
    const int64_t last = scan_out_current_refresh();
    return refresh_start((last < 0 ? clock_refresh_count() : last) + 1);
}

// A signal that ends the hold ends the run as it would at any other stage.
void hold_step() {
    hold_closing_text();
    if (const int signal_number = stop_request_signal()) platform.exit_status = 128 + signal_number;
}
void trace_exit_step() {
    trace_event("exit", "status=%d", platform.exit_status);
}
// The refreshes begun during the shut-down (a real-time fade-out) are captured too, so that the frames
// and the sound end at the same machine time. The clock's thread ends before the capture's, which
// write what it handed over.
void outputs_step() {
    machine_service();
    const MachineTime end = run_end_time();
    clock_stop();
    capture_close(end);
    trace_close();
}
void host_step() {
    host().close();
}
void late_failure_step() {
    platform.exit_status = report_late_failure(platform.exit_status);
}
constexpr void (*FINISH_STEPS[])() = {hold_step, trace_exit_step, outputs_step, host_step, late_failure_step};

// The end of the run, step by step. Each step leaves the list before it runs: a failure during the
// end itself (the display lost while the closing text is held) comes back here, with status 1, and
// goes on with the steps after the one it broke off, so that the outputs are finished whatever
// happens on the way.
[[noreturn]] void finish(int status) {
    if (!platform.exiting) {
        platform.exiting = true;
        platform.exit_status = status_after_quiet_run(status);
    } else {
        platform.exit_status = status;
    }
    while (platform.next_step < std::size(FINISH_STEPS)) FINISH_STEPS[platform.next_step++]();
    std::fflush(stdout);
    std::exit(platform.exit_status);
}

} // namespace

const char* platform_program_name() {
    return platform.program_name;
}
void platform_set_program_name(const char* name) {
    platform.program_name = name;
}
void platform_set_song_position_shown(bool shown) {
    platform.song_position_shown = shown;
}
bool platform_song_position_shown() {
    return platform.song_position_shown;
}
void platform_set_sound_subject(const char* subject) {
    platform.sound_subject = subject;
}
const char* platform_sound_subject() {
    return platform.sound_subject;
}

void platform_discard_sound_files() {
    capture_sound_discard();
}

void platform_at_exit(void (*routine)(), bool run_on_error) {
    platform.exit_routines.push_back({routine, run_on_error});
}

void platform_exit(int status) {
    if (!platform.exiting) run_exit_routines(false);
    finish(status);
}

void platform_fatal(MessageStream stream, const char* message, const char* detail) {
    output_begin(); // a failure is seen, also in a quiet run
    if (!platform.exiting) run_exit_routines(true);
    progress_clear();
    if (stream == MessageStream::standard_output)
        console_write_text(message);
    else
        console_write_error_text(message);
    if (detail) {
        std::fflush(stdout); // the fixed message first, where both streams meet
        std::fprintf(stderr, "%s\n", detail);
    }
    finish(1);
}

void platform_serve_stop_requests() {
    if (platform.exiting) return;
    const std::string failure = stop_request_failure();
    if (!failure.empty()) platform_end_for_failure(failure);
    if (const int signal_number = stop_request_signal()) platform_exit(128 + signal_number);
}

void platform_end_for_failure(const std::string& message) {
    stop_request_output_failed(message); // ends the waits of the end, as the closing text's hold
    platform.failure_reported = true;
    platform_fatal(MessageStream::standard_error, message.c_str());
}
