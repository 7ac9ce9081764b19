// moddemo in a window with its sound through SDL to a private PulseAudio null sink, as a viewer hears
// it: the sink's monitor is recorded, and each piece of the recording is found in the headless run's
// sound file, whose frame f is the sound of machine time f / 48000. The trace, read as it is written,
// ties machine time to the host's clock, and the retrace timer's first refresh ties the window run's
// pictures to the headless run's. The sound must keep step with the pictures in steady state, again
// right after the program has been stopped for five seconds, and after a pause of the machine.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/pulse_server.h"
#include "tests/support/sound_offset.h"
#include "tests/support/xvfb.h"

namespace {

constexpr double RATE = PulseServer::RATE;
// What a viewer may hear, with the device's own buffer and the measurement's error in it.
constexpr double STEADY_LIMIT_SECONDS = 0.040;
constexpr double AFTER_STALL_LIMIT_SECONDS = 0.050;
// The run's end at the latest (30 s of machine time); a key ends it once the measurements are done.
constexpr int64_t END_TICK = 2100;

// The headless run's sound, and the first refresh of its retrace timer.
struct Reference {
    std::vector<float> sound;
    int64_t first_refresh = -1;
};

Reference headless_reference(const std::string& dir) {
    const std::string wav = dir + "/reference.wav", trace = dir + "/reference.trace";
    const ChildResult run = run_program(MODDEMO, {"--headless", std::string("--data=") + DEMO_DATA_DIR,
                                                  "--key-at=" + std::to_string(END_TICK + 100),
                                                  "--wav=" + wav, "--trace=" + trace});
    Reference reference{read_wav_sum(wav), -1};
    for (const TraceLine& line : trace_events(read_trace(trace), "retrace_timer"))
        if (line.value("action") == "start")
            reference.first_refresh = std::stoll(line.value("first_refresh"));
    return reference;
}

// moddemo in the window, its trace on a pipe (the window harness writes it to a file, where its lines
// could not be stamped as they come); returns the process and the pipe's read end.
pid_t start_window_run(const XvfbServer& x, const PulseServer& pulse, const std::string& err_path,
                       int& trace_fd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> environment = pulse.client_environment();
    environment.insert(environment.end(), {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=pulseaudio",
                                           "ASAN_OPTIONS=detect_leaks=0"});
    const pid_t pid =
        subprocess_detail::start_program(MODDEMO,
                                         {std::string("--data=") + DEMO_DATA_DIR, "--trace=/dev/stdout",
                                          "--key-at=" + std::to_string(END_TICK)},
                                         environment, "", "/dev/fd/" + std::to_string(fds[1]), err_path);
    close(fds[1]);
    trace_fd = fds[0];
    return pid;
}

// The exit status of the run, which ends at END_TICK (-1: killed after `seconds`, or no exit).
int wait_for_end(pid_t pid, double seconds) {
    const double give_up = monotonic_seconds() + seconds;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (monotonic_seconds() > give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(10 * 1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Listener {
    const Reference& reference;
    SinkRecording& recording;
    StampedTrace& trace;
    double machine_time_since = 0; // after a pause: the trace lines that tie machine time anew

    // How late the sound played at monotonic time t (over `seconds`) is against the pictures, in
    // seconds; NAN when the piece is not found near its place.
    double lateness_at(double t, double seconds) {
        if (!recording.wait_until_recorded(t + seconds, 20)) {
            std::printf("the recording does not reach %.2f s\n", t - recording.time_of_first_frame());
            return NAN;
        }
        const auto from = size_t((t - recording.time_of_first_frame()) * RATE);
        const std::vector<float> piece = recording.take(from, size_t(seconds * RATE));
        trace.wait_for_line_since(machine_time_since, 20);
        const int64_t first_refresh = std::stoll(trace.first_value("retrace_timer", "first_refresh"));
        const double picture_time =
            t - trace.time_of_machine_start(machine_time_since) -
            double(first_refresh - reference.first_refresh) * StampedTrace::REFRESH_SECONDS;
        if (std::isnan(picture_time)) {
            std::printf("no trace lines tie machine time to the host's clock\n");
            return NAN;
        }
        const auto expected = int64_t(picture_time * RATE);
        const SoundMatch match =
            find_sound(reference.sound, piece, expected - int64_t(RATE), expected + int64_t(RATE), expected);
        std::printf("at %.2f s of pictures: sound %.1f ms late (correlation %.3f)\n", picture_time,
                    double(expected - match.frame) / RATE * 1000, match.correlation);
        if (match.correlation < 0.9) return NAN;
        return double(expected - match.frame) / RATE;
    }

    // The median lateness of five pieces from t on, `step` seconds apart: a device that underruns
    // on a busy machine, and the drop that follows, is a moment, not the offset.
    double median_lateness_from(double t, double seconds, double step) {
        std::vector<double> found;
        for (int i = 0; i < 5; ++i) {
            const double lateness = lateness_at(t + i * step, seconds);
            if (!std::isnan(lateness)) found.push_back(lateness);
        }
        if (found.size() < 3) return NAN;
        std::sort(found.begin(), found.end());
        return found[found.size() / 2];
    }
};

TEST(ModdemoSoundSync, TheSoundKeepsStepWithThePicturesThroughAStallAndAPause) {
    XvfbServer x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    PulseServer pulse;
    if (!pulse.running()) GTEST_SKIP() << "no PulseAudio server (pulseaudio, parec) could be started";
    const std::string dir = make_temp_dir("moddemo-sound-sync");
    const Reference reference = headless_reference(dir);
    ASSERT_GE(reference.first_refresh, 0);
    ASSERT_GT(reference.sound.size(), size_t(12 * RATE));

    SinkRecording recording(pulse);
    int trace_fd = -1;
    const std::string err_path = dir + "/err";
    const pid_t child = start_window_run(x, pulse, err_path, trace_fd);
    ASSERT_GT(child, 0);
    StampedTrace trace(trace_fd);
    Listener listener{reference, recording, trace};

    // The null sink may sleep up to two seconds before it wakes for a new stream: the device starts
    // late, and the song's first seconds are dropped.
    ASSERT_TRUE(trace.wait_for_tick(6 * 70, 60)) << read_file(err_path);
    const double steady = listener.median_lateness_from(trace.time_of_machine_start() + 4.5, 0.25, 0.2);
    kill(child, SIGSTOP);
    usleep(5'000'000); // the stall itself
    kill(child, SIGCONT);
    const double resumed = monotonic_seconds();
    const double just_after = listener.median_lateness_from(resumed + 0.1, 0.2, 0.05);
    const double later = listener.median_lateness_from(resumed + 2.0, 0.25, 0.2);
    // Alt+P pauses the machine, its clock and its sound for two seconds; both go on together.
    const std::string window =
        x_command(x.display(), "timeout 60 xdotool search --sync --name '^moddemo$' | head -n 1");
    x_command(x.display(), "xdotool windowfocus --sync " + window + " key alt+p");
    usleep(2'000'000); // the pause itself
    x_command(x.display(), "xdotool windowfocus --sync " + window + " key alt+p");
    const double paused_to = monotonic_seconds();
    listener.machine_time_since = paused_to + 0.5;
    const double after_pause = listener.median_lateness_from(paused_to + 1.0, 0.25, 0.2);
    x_command(x.display(), "xdotool windowfocus --sync " + window + " key space");
    EXPECT_EQ(wait_for_end(child, 60), 1);

    const std::string err = read_file(err_path);
    EXPECT_NE(err.find("sound: PulseAudio, 48000 Hz stereo, 21 ms buffer\n"), std::string::npos) << err;
    EXPECT_LE(std::fabs(steady), STEADY_LIMIT_SECONDS) << "in steady state";
    EXPECT_LE(std::fabs(just_after), AFTER_STALL_LIMIT_SECONDS) << "0.1 s after a 5 s stall";
    EXPECT_LE(std::fabs(later), STEADY_LIMIT_SECONDS) << "2 s after a 5 s stall";
    EXPECT_GT(trace.time_of_machine_start(paused_to + 0.5) - trace.time_of_machine_start(), 1.5)
        << "the machine did not pause";
    EXPECT_LE(std::fabs(after_pause), STEADY_LIMIT_SECONDS) << "1 s after a 2 s pause";
    std::filesystem::remove_all(dir);
}

} // namespace
