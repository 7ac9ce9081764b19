// Test support: a program in an SDL window on a private X server, followed through its trace. A test
// waits for what the program writes (a frame, a phase, the mode, the exit) instead of sleeping, so it
// takes as long as the program needs on this machine, and several run side by side.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"
#include "tests/support/xvfb.h"

// Why a window test cannot run here, or nullptr: no private X server, or (for a test that presses
// keys) no xdotool.
inline const char* window_test_unavailable(const XvfbServer& server, bool presses_keys) {
    if (server.display().empty()) return "Xvfb is not available";
    if (presses_keys && access("/usr/bin/xdotool", X_OK) != 0) return "xdotool is not available";
    return nullptr;
}

// The environment of a window test's program: no sound device (the tests listen to no speakers), and
// no leak report of the X and D-Bus client libraries, which keep their memory to the end.
inline const std::vector<std::string> WINDOW_TEST_ENVIRONMENT = {"SDL_AUDIODRIVER=dummy",
                                                                 "ASAN_OPTIONS=detect_leaks=0"};

class WindowProgram {
  public:
    // Starts program (a path; its window is titled with the file name) on the server's display, with
    // --trace into a folder of its own and then the arguments; its standard output and error go to
    // files in that folder.
    WindowProgram(const XvfbServer& server, const std::string& program,
                  const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = WINDOW_TEST_ENVIRONMENT)
        : display_(server.display()), title_(std::filesystem::path(program).filename().string()),
          folder_(make_temp_dir("window-program")) {
        std::vector<std::string> all = {"--trace=" + trace_path()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<std::string> entries = environment;
        entries.push_back("DISPLAY=" + display_);
        pid_ =
            subprocess_detail::start_program(program, all, entries, "", folder_ + "/out", folder_ + "/err");
    }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;
    ~WindowProgram() {
        stop();
        std::filesystem::remove_all(folder_);
    }

    // A folder of the test's own, removed with the program (for captures and screenshots).
    const std::string& folder() const { return folder_; }
    std::string trace_path() const { return folder_ + "/trace"; }
    std::string err() const { return read_file(folder_ + "/err"); }
    std::string out() const { return read_file(folder_ + "/out"); }

    // The trace's complete lines so far.
    std::vector<TraceLine> trace() const {
        std::string text = read_file(trace_path());
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        return parse_trace(text);
    }

    // Waits until done(trace) holds, up to `seconds`; false when the time ran out or the program
    // ended without it.
    bool wait_for(const std::function<bool(const std::vector<TraceLine>&)>& done, double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const bool ended = !running(); // read before the trace, so that its last lines are seen
            if (done(trace())) return true;
            if (ended || std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Waits for `count` lines of the event whose detail contains `detail_part`.
    bool wait_for_event(const std::string& event, const std::string& detail_part = "", size_t count = 1,
                        double seconds = 60) {
        return wait_for(
            [&](const std::vector<TraceLine>& lines) {
                size_t seen = 0;
                for (const TraceLine& l : lines)
                    seen += l.event == event && l.detail.find(detail_part) != std::string::npos;
                return seen >= count;
            },
            seconds);
    }

    // The window once it is mapped (width 0 when it is not, within `seconds`).
    WindowGeometry wait_for_window(double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        WindowGeometry window = find_window(display_, title_);
        while (window.width == 0 && running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            window = find_window(display_, title_);
        }
        return window;
    }

    // Presses keys (xdotool's names, "space", "alt+Return") in the program's window, once they are
    // delivered to it.
    void press(const std::string& keys) {
        const std::string id =
            x_command(display_, "timeout 60 xdotool search --sync --name '^" + title_ + "$' | head -n 1");
        x_command(display_, "xdotool windowfocus --sync " + id + " key " + keys);
    }

    // Whether the program still runs; true for `milliseconds` unless it ends meanwhile. For what a
    // test can only see as the absence of an event (a window held up, a machine standing still).
    bool stays_running_for(int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return running();
    }

    // Sends the program a signal.
    void signal(int number) {
        if (running()) kill(pid_, number);
    }

    bool running() {
        if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

    // Waits up to `seconds` for the end, killing the program if it does not end; its exit status, or
    // -1 (killed, or ended by a signal).
    int wait_for_exit(double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running()) {
            stop();
            return -1;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // Ends a program whose end the test does not look at, at once (a signal that asks it to end would
    // let it finish its fades first).
    void stop() {
        if (!running()) return;
        kill(pid_, SIGKILL);
        reap();
    }

  private:
    void reap() {
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }

    std::string display_, title_, folder_;
    pid_t pid_ = -1;
    int status_ = 0;
};

// Seconds since a point of the steady clock.
inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Polls a condition on the screen (a screenshot, a window's place) up to `seconds`: the picture of a
// refresh reaches the X server a moment after the trace says it was made.
inline bool wait_for_screen(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
