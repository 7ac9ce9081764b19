// The terminal on a POSIX system: termios for the keys, TIOCGWINSZ for the width, and the signals
// SIGINT, SIGTERM, SIGHUP (a stop), SIGWINCH (a new size) and SIGCONT (fg, after which the shell has
// left the terminal in its own line mode).
#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/platform.h"

namespace {

// The terminal's settings before the program took it and the program's own, written by the program's
// thread before the signal handlers that read them are installed; the flags, by the handlers.
struct TerminalState {
    bool taken = false;
    termios saved{};
    termios raw{};
    std::atomic<int> stop_signal{0};
    std::atomic<bool> resized{false};
};
TerminalState terminal;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "written by signal handlers");

void restore_terminal() {
    if (!terminal.taken) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal.saved);
    terminal.taken = false;
}

extern "C" void on_stop(int number) {
    terminal.stop_signal.store(number);
}
extern "C" void on_resize(int) {
    terminal.resized.store(true);
}
// tcsetattr is async-signal-safe: the program's mode is back before the program reads a key.
extern "C" void on_continue(int) {
    if (terminal.taken) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw);
    terminal.resized.store(true); // the window may have changed meanwhile, and the line is gone
}

void catch_signal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

bool terminal_output_is_terminal() {
    return isatty(STDOUT_FILENO) != 0;
}

int terminal_columns() {
    winsize size{};
    if (!terminal_output_is_terminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return int(size.ws_col);
}

void terminal_take_keys() {
    if (terminal.taken || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &terminal.saved) != 0) return;
    terminal.raw = terminal.saved;
    terminal.raw.c_lflag &= tcflag_t(~(ICANON | ECHO)); // ISIG stays: Ctrl+C is still the interrupt
    terminal.raw.c_cc[VMIN] = 0;
    terminal.raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw) != 0) return;
    terminal.taken = true;
    platform_at_exit(restore_terminal, true);
    catch_signal(SIGCONT, on_continue);
}

size_t terminal_read_keys(char* buffer, size_t size) {
    if (!terminal.taken) return 0;
    // Asked first, so that a terminal someone else left in line mode never makes the read wait.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) return 0;
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    return n > 0 ? size_t(n) : 0;
}

void terminal_write(const std::string& bytes) {
    std::fputs(bytes.c_str(), stdout);
    std::fflush(stdout);
}

void terminal_catch_signals() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) catch_signal(number, on_stop);
    catch_signal(SIGWINCH, on_resize);
}

int terminal_stop_signal() {
    return terminal.stop_signal.load();
}

bool terminal_take_resize() {
    return terminal.resized.exchange(false);
}
