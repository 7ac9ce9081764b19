// The terminal in non-canonical mode without echo, read without waiting; restored by an exit routine
// that runs on every end of the program, a failure's too.
#include "modplay/terminal_keys.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/platform.h"

namespace {

// The terminal's settings before modplay took it (written once by the program's thread) and the
// signal that asked for the stop (written by the signal handler).
struct TerminalState {
    bool taken = false;
    termios saved{};
};
TerminalState terminal;
std::atomic<int> requested_stop{0};
static_assert(std::atomic<int>::is_always_lock_free, "written by a signal handler");

void restore_terminal() {
    if (!terminal.taken) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal.saved);
    terminal.taken = false;
}

void note_stop(int signal_number) {
    requested_stop.store(signal_number);
}

void take_terminal() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &terminal.saved) != 0) return;
    termios raw = terminal.saved;
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO)); // ISIG stays: Ctrl+C is still the interrupt
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    terminal.taken = true;
    platform_at_exit(restore_terminal, true);
}

} // namespace

void open_terminal_keys() {
    struct sigaction action {};
    action.sa_handler = note_stop;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
    take_terminal();
}

std::vector<PlayerKey> read_terminal_keys() {
    std::vector<PlayerKey> keys;
    if (!terminal.taken) return keys;
    std::string typed;
    char buffer[64];
    for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) typed.append(buffer, size_t(n));
    for (size_t i = 0; i < typed.size(); ++i) {
        // The arrows come as ESC [ C and ESC [ D; an ESC alone is the Esc key.
        if (typed.compare(i, 3, "\x1b[C") == 0 || typed.compare(i, 3, "\x1bOC") == 0) {
            keys.push_back(PlayerKey::forward);
            i += 2;
        } else if (typed.compare(i, 3, "\x1b[D") == 0 || typed.compare(i, 3, "\x1bOD") == 0) {
            keys.push_back(PlayerKey::back);
            i += 2;
        } else if (typed[i] == 'q' || typed[i] == 'Q' || (typed[i] == '\x1b' && i + 1 == typed.size())) {
            keys.push_back(PlayerKey::quit);
        } else if (typed[i] == ' ') {
            keys.push_back(PlayerKey::pause);
        }
    }
    return keys;
}

int stop_signal() {
    return requested_stop.load();
}
