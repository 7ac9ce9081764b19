// modplay's keys on the terminal it was started from: while it plays, typed keys act at once and are
// not echoed; the terminal's own settings come back on every way out. Ctrl+C (or a request to
// terminate) asks playing to stop, and the program then ends through its usual shut-down.
#pragma once

#include <vector>

enum class PlayerKey { quit, pause, back, forward };

// Takes the terminal on standard input (when there is one) and the interrupt signals.
void open_terminal_keys();
// The keys typed since the last call, in order (q or Esc, Space, Left, Right; others are ignored).
std::vector<PlayerKey> read_terminal_keys();
// The signal that asked the program to stop (SIGINT, SIGTERM, SIGHUP), or 0.
int stop_signal();
