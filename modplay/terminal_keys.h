// modplay's keys on the terminal it was started from: while it plays, typed keys act at once and are
// not echoed; the terminal's own settings come back on every way out. Ctrl+C (or a request to
// terminate) asks playing to stop, and the program then ends through its usual shut-down.
#pragma once

#include <string>
#include <vector>

enum class PlayerKey {
    quit,          // q, Esc
    pause,         // Space
    back,          // Left: one order back
    forward,       // Right: one order on
    seek_back,     // [ or Shift+Left: 10 s back
    seek_forward,  // ] or Shift+Right: 10 s on
    previous_file, // p or Ctrl+Left
    next_file,     // n or Ctrl+Right
    louder,        // + (or =): 1 dB more gain
    softer,        // -: 1 dB less
    toggle_loop,   // l: the current song loops, or plays to its end
};

// Takes the terminal on standard input (when there is one) and the interrupt signals.
void open_terminal_keys();
// The keys in `typed` (bytes from the terminal), in order; other bytes are ignored.
std::vector<PlayerKey> decode_terminal_keys(const std::string& typed);
// The keys typed since the last call, in order.
std::vector<PlayerKey> read_terminal_keys();
// The signal that asked the program to stop (SIGINT, SIGTERM, SIGHUP), or 0.
int stop_signal();
