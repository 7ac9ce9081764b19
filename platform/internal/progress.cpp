// The progress line. It is rewritten at most four times a second of wall time, from the program's
// thread as it hands a refresh to the outputs, so it costs a clock reading per refresh and nothing
// else; "\r" and the erase-to-end-of-line sequence keep it one line.
#include "platform/internal/progress.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/host/system.h"
#include "platform/internal/capture_internal.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr auto UPDATE_INTERVAL = std::chrono::milliseconds(250);

// Written by the program's thread.
struct ProgressState {
    bool active = false;
    bool shown = false; // the line is on the terminal
    bool shown_once = false;
    std::string program;
    int64_t refreshes_about = 0;
    int64_t first_k = -1;
    WallClock::time_point started;
    WallClock::time_point last_update;
};
ProgressState progress;

std::string show_time(double seconds) {
    char text[32];
    const int minutes = int(seconds / 60);
    std::snprintf(text, sizeof text, "%d:%04.1f", minutes, seconds - 60.0 * minutes);
    return text;
}

void draw(int64_t k, WallClock::time_point now) {
    const int64_t refreshes = k - progress.first_k + 1;
    const double show_seconds = double(refreshes) / REFRESH_HZ;
    const double wall_seconds = std::chrono::duration<double>(now - progress.started).count();
    std::string line = "\r" + progress.program + ": refresh " + std::to_string(k);
    if (progress.refreshes_about > k) line += " of about " + std::to_string(progress.refreshes_about);
    line += ", " + show_time(show_seconds) + " of the show";
    if (wall_seconds > 0) {
        char speed[32];
        std::snprintf(speed, sizeof speed, ", %.0fx real time", show_seconds / wall_seconds);
        line += speed;
    }
    line += ", " + capture_progress_text() + "\033[K";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    progress.shown = true;
}

} // namespace

void progress_start(const char* program, int64_t refreshes_about, bool wanted) {
    progress.active = wanted && system_standard_error_is_terminal();
    progress.program = program;
    progress.refreshes_about = refreshes_about;
}

void progress_refresh(int64_t k) {
    if (!progress.active) return;
    const WallClock::time_point now = WallClock::now();
    if (progress.first_k < 0) {
        progress.first_k = k;
        progress.started = now;
        return;
    }
    // The line shows from the second refresh on, however short the run.
    if (progress.shown_once && now - progress.last_update < UPDATE_INTERVAL) return;
    progress.shown_once = true;
    progress.last_update = now;
    draw(k, now);
}

void progress_clear() {
    if (!progress.shown) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progress.shown = false;
}
