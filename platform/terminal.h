// The terminal a program runs from: the keys typed on standard input, the width of standard output,
// and the signals that concern a terminal program (the interrupt keys, a change of the window's size,
// fg after Ctrl+Z). The system's side is in a host folder (platform/host/posix/ on this build), so
// that another system's console can have its own.
#pragma once

#include <cstddef>
#include <string>

// Whether standard output is a terminal (not a pipe or a file): only then is it drawn on in place.
bool terminal_output_is_terminal();
// The width of the terminal on standard output in columns; 0 when it is none or does not say.
int terminal_columns();

// Takes the keys of the terminal on standard input (when it is one): typed keys are not echoed and are
// read as they come. The terminal's own settings come back on every way out of the program, and
// the keys are taken again when the program goes on after a stop (Ctrl+Z, then fg).
void terminal_take_keys();
// The bytes typed since the last call, without waiting (0 when none, or no keys are taken).
size_t terminal_read_keys(char* buffer, size_t size);

// Writes text to standard output at once, with the few terminal sequences a status line drawn in
// place uses: ESC [ K (clear to the line's end), ESC [ J (clear to the screen's end) and ESC [ A (up one
// line). A console that has no such sequences (Windows') gets them as its own calls.
void terminal_write(const std::string& bytes);

// From now on the interrupt keys and requests to end (SIGINT, SIGTERM, SIGHUP) are noted rather than
// ending the program, and changes of the window's size are noted.
void terminal_catch_signals();
// The signal that asked the program to stop, or 0.
int terminal_stop_signal();
// True once after each change of the terminal window's size.
bool terminal_take_resize();
