// The terminal on Windows: the console. Keys come from the console's keyboard without echo (conio),
// the arrows turned into the escape sequences a terminal sends for them, so that the program reads
// one form; the width is the console window's; Ctrl+C and closing the console ask the program to stop
// (as SIGINT); a change of the window's size is seen by asking its width again. There is no Ctrl+Z.
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/terminal.h"

namespace {

// Written by the program's thread; the stop signal by the console's handler thread.
struct TerminalState {
    bool taken = false;
    int columns_seen = 0;
    std::atomic<int> stop_signal{0};
};
TerminalState terminal;

BOOL WINAPI on_console_event(DWORD) {
    terminal.stop_signal.store(SIGINT);
    return TRUE;
}

// The escape sequence for an extended key (after 0 or 0xE0), or nullptr for one modplay does not read.
const char* sequence_for(int code) {
    switch (code) {
    case 77:
        return "\x1b[C"; // Right
    case 75:
        return "\x1b[D"; // Left
    case 116:
        return "\x1b[1;5C"; // Ctrl+Right
    case 115:
        return "\x1b[1;5D"; // Ctrl+Left
    default:
        return nullptr;
    }
}

} // namespace

bool terminal_output_is_terminal() {
    return _isatty(_fileno(stdout)) != 0;
}

int terminal_columns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!terminal_output_is_terminal() || !GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
        return 0;
    return int(info.srWindow.Right - info.srWindow.Left + 1);
}

void terminal_take_keys() {
    terminal.taken = _isatty(_fileno(stdin)) != 0;
}

size_t terminal_read_keys(char* buffer, size_t size) {
    size_t n = 0;
    while (terminal.taken && n + 8 <= size && _kbhit()) {
        const int key = _getch();
        if (key == 0 || key == 0xE0) {
            const char* sequence = sequence_for(_getch());
            if (!sequence) continue;
            std::memcpy(buffer + n, sequence, std::strlen(sequence));
            n += std::strlen(sequence);
        } else {
            buffer[n++] = char(key);
        }
    }
    return n;
}

void terminal_catch_signals() {
    SetConsoleCtrlHandler(on_console_event, TRUE);
    terminal.columns_seen = terminal_columns();
}

int terminal_stop_signal() {
    return terminal.stop_signal.load();
}

bool terminal_take_resize() {
    const int columns = terminal_columns();
    if (columns == terminal.columns_seen) return false;
    terminal.columns_seen = columns;
    return true;
}
