// Test support: a private PulseAudio server with one null sink, for window tests that listen to what
// a program plays. Its runtime folder is a fresh temporary one, so tests that run side by side never
// share a server; the sink's monitor is recorded with parec, each block stamped as it arrives.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/subprocess.h"

// Seconds of the host's monotonic clock, the time base of every stamp of these tests.
inline double monotonic_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// In a child about to exec a helper of the test: a test that is killed (a timeout, a failed check that
// aborts) leaves no server running, which would hold the test's output open for ever.
inline void end_with_parent() {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

class PulseServer {
  public:
    static constexpr int RATE = 48000;
    // Starts the server; running() is false when there is none on this machine or it did not start.
    PulseServer() {
        if (access("/usr/bin/pulseaudio", X_OK) != 0 || access("/usr/bin/parec", X_OK) != 0) return;
        folder = make_temp_dir("pulse");
        std::filesystem::create_directories(folder + "/run/pulse");
        socket = folder + "/run/pulse/native";
        pid = fork();
        if (pid == 0) {
            end_with_parent();
            enter_environment();
            const int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, 1);
            dup2(null_fd, 2);
            const std::string protocol = "module-native-protocol-unix auth-anonymous=1 socket=" + socket;
            execl("/usr/bin/pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                  "--use-pid-file=no", "--disable-shm=yes", "-L", protocol.c_str(), "-L",
                  "module-null-sink sink_name=null rate=48000 channels=2", static_cast<char*>(nullptr));
            _exit(127);
        }
        started = wait_until_ready();
    }
    ~PulseServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    bool running() const { return started; }
    // The environment entries that point a client at this server.
    std::vector<std::string> client_environment() const {
        return {"PULSE_SERVER=unix:" + socket, "XDG_RUNTIME_DIR=" + folder + "/run",
                "PULSE_RUNTIME_PATH=" + folder + "/run/pulse", "HOME=" + folder};
    }
    // In a child about to exec a client or the server.
    void enter_environment() const {
        for (const std::string& entry : client_environment()) {
            const size_t equals = entry.find('=');
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
    }

  private:
    bool wait_until_ready() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            std::string command = "pactl --server=unix:" + socket + " info > /dev/null 2>&1";
            if (std::system(command.c_str()) == 0) return true;
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            usleep(50 * 1000); // the server has no way to say it is up but its socket
        }
        return false;
    }
    pid_t pid = -1;
    bool started = false;
    std::string folder, socket;
};

// The null sink's monitor as parec records it: the sum of the two channels, and for each frame the
// monotonic time it was played at, found from when the blocks arrive (the earliest arrival for its
// place bounds the lag of the recording's delivery).
class SinkRecording {
  public:
    explicit SinkRecording(const PulseServer& server) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            end_with_parent();
            close(fds[0]);
            dup2(fds[1], 1);
            server.enter_environment();
            const int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, 2);
            execl("/usr/bin/parec", "parec", "-d", "null.monitor", "--rate=48000", "--channels=2",
                  "--format=s16le", "--raw", "--latency-msec=5", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        reader = std::thread([this, fd = fds[0]] { read_blocks(fd); });
    }
    ~SinkRecording() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (reader.joinable()) reader.join();
    }
    // Frames recorded so far.
    size_t frames() {
        std::lock_guard<std::mutex> guard(lock);
        return samples.size();
    }
    // The monotonic time of frame 0 (as the best arrival so far says).
    double time_of_first_frame() {
        std::lock_guard<std::mutex> guard(lock);
        return first_frame_time;
    }
    // A copy of frames [from, from + count) (shorter at the end of the recording).
    std::vector<float> take(size_t from, size_t count) {
        std::lock_guard<std::mutex> guard(lock);
        if (from >= samples.size()) return {};
        const size_t end = std::min(samples.size(), from + count);
        return std::vector<float>(samples.begin() + ptrdiff_t(from), samples.begin() + ptrdiff_t(end));
    }
    // Waits until the recording holds the frame played at monotonic time t.
    bool wait_until_recorded(double t, double patience_seconds) {
        const double give_up = monotonic_seconds() + patience_seconds;
        while (monotonic_seconds() < give_up) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (!samples.empty() && first_frame_time + double(samples.size()) / PulseServer::RATE > t)
                    return true;
            }
            usleep(10 * 1000);
        }
        return false;
    }

  private:
    void read_blocks(int fd) {
        uint8_t buffer[4096];
        size_t carry = 0;
        for (ssize_t n; (n = read(fd, buffer + carry, sizeof buffer - carry)) > 0;) {
            const double arrival = monotonic_seconds();
            const size_t bytes = carry + size_t(n), whole = bytes / 4 * 4;
            std::lock_guard<std::mutex> guard(lock);
            for (size_t i = 0; i < whole; i += 4) {
                const auto left = int16_t(uint16_t(buffer[i] | buffer[i + 1] << 8));
                const auto right = int16_t(uint16_t(buffer[i + 2] | buffer[i + 3] << 8));
                samples.push_back(float(left) + float(right));
            }
            const double candidate = arrival - double(samples.size()) / PulseServer::RATE;
            first_frame_time = std::min(first_frame_time, candidate);
            carry = bytes - whole;
            std::memmove(buffer, buffer + whole, carry);
        }
        close(fd);
    }
    pid_t pid = -1;
    std::thread reader;
    std::mutex lock;
    std::vector<float> samples;
    double first_frame_time = 1e300; // none yet
};
