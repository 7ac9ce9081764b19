// The terminal on Windows: the console. Keys come from the console's key events (never echoed), the
// arrows with their Shift and Ctrl turned into the escape sequences a terminal sends for them, so that
// the program reads one form; the width is the console window's; Ctrl+C and closing the console ask
// the program to stop (as SIGINT); a change of the window's size is seen by asking its width again.
// There is no Ctrl+Z. The status line's few terminal sequences become the console's own calls, which
// every Windows console (and Wine's) has, where the sequences themselves are drawn as text by many.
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

// The escape sequence a terminal sends for an arrow with its modifiers (Ctrl, else Shift), or nullptr
// for a key that is no arrow modplay reads.
const char* arrow_sequence(WORD key, DWORD modifiers) {
    if (key != VK_RIGHT && key != VK_LEFT) return nullptr;
    const bool right = key == VK_RIGHT;
    if (modifiers & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) return right ? "\x1b[1;5C" : "\x1b[1;5D";
    if (modifiers & SHIFT_PRESSED) return right ? "\x1b[1;2C" : "\x1b[1;2D";
    return right ? "\x1b[C" : "\x1b[D";
}

// The bytes of one key press: an arrow's sequence, or the character typed; none for a release, another
// event or a key with no character (Shift alone).
size_t key_bytes(const KEY_EVENT_RECORD& key, char* out) {
    if (!key.bKeyDown) return 0;
    if (const char* sequence = arrow_sequence(key.wVirtualKeyCode, key.dwControlKeyState)) {
        std::memcpy(out, sequence, std::strlen(sequence));
        return std::strlen(sequence);
    }
    if (key.uChar.AsciiChar == 0) return 0;
    out[0] = key.uChar.AsciiChar;
    return 1;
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
    if (!terminal.taken) return 0;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A console that takes its keys from a terminal only when asked (Wine's) brings them in on a wait.
    WaitForSingleObject(input, 0);
    size_t n = 0;
    DWORD pending = 0;
    while (n + 8 <= size && GetNumberOfConsoleInputEvents(input, &pending) && pending > 0) {
        INPUT_RECORD event{};
        DWORD read = 0;
        if (!ReadConsoleInputA(input, &event, 1, &read) || read == 0) break;
        if (event.EventType == KEY_EVENT) n += key_bytes(event.Event.KeyEvent, buffer + n);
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
