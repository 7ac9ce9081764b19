// The terminal on Windows: the console. Keys come from the console's keyboard without echo (conio),
// the arrows turned into the escape sequences a terminal sends for them, so that the program reads
// one form; the width is the console window's; Ctrl+C and closing the console ask the program to stop
// (as SIGINT); a change of the window's size is seen by asking its width again. There is no Ctrl+Z.
// The status line's few terminal sequences become the console's own calls, which every Windows console
// (and Wine's) has, where the sequences themselves are drawn as text by many.
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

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

// The console's cells from `from` on, `count` of them, made blank in the current colours.
void blank_cells(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& info, COORD from, DWORD count) {
    DWORD done = 0;
    FillConsoleOutputCharacterA(console, ' ', count, from, &done);
    FillConsoleOutputAttribute(console, info.wAttributes, count, from, &done);
}

// ESC [ K, J or A as the console's calls; J clears to the bottom of the window, not of the whole buffer.
void apply_sequence(char code) {
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) return;
    const COORD at = info.dwCursorPosition;
    const DWORD rest_of_line = DWORD(info.dwSize.X - at.X);
    if (code == 'K') blank_cells(console, info, at, rest_of_line);
    if (code == 'J') {
        const int lines_below = info.srWindow.Bottom > at.Y ? info.srWindow.Bottom - at.Y : 0;
        blank_cells(console, info, at, rest_of_line + DWORD(lines_below) * DWORD(info.dwSize.X));
    }
    if (code == 'A' && at.Y > 0) SetConsoleCursorPosition(console, COORD{at.X, SHORT(at.Y - 1)});
}

} // namespace

void terminal_write(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t sequence = bytes.find("\x1b[", at);
        const size_t text_end = sequence == std::string::npos ? bytes.size() : sequence;
        std::fwrite(bytes.data() + at, 1, text_end - at, stdout);
        std::fflush(stdout); // the cursor is where the text left it before a sequence moves it
        if (sequence == std::string::npos || sequence + 2 >= bytes.size()) return;
        apply_sequence(bytes[sequence + 2]);
        at = sequence + 3;
    }
}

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
    // A console that takes its keys from a terminal only when asked (Wine's) brings them in on a wait.
    if (terminal.taken) WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), 0);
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
