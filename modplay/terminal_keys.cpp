// modplay's keys: the bytes the terminal sends for them, decoded. The terminal itself (its mode, its
// signals) is the platform's (platform/terminal.h).
#include "modplay/terminal_keys.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal.h"

namespace {

// The escape sequences of the keys modplay takes: the arrows alone (ESC [ C, or ESC O C in the
// terminal's application mode), with Shift (ESC [ 1 ; 2 C) and with Ctrl (ESC [ 1 ; 5 C).
struct Sequence {
    const char* bytes;
    PlayerKey key;
};
constexpr Sequence SEQUENCES[] = {
    {"\x1b[1;2C", PlayerKey::seek_forward}, {"\x1b[1;2D", PlayerKey::seek_back},
    {"\x1b[1;5C", PlayerKey::next_file},    {"\x1b[1;5D", PlayerKey::previous_file},
    {"\x1b[C", PlayerKey::forward},         {"\x1b[D", PlayerKey::back},
    {"\x1bOC", PlayerKey::forward},         {"\x1bOD", PlayerKey::back},
};

struct Letter {
    char byte;
    PlayerKey key;
};
constexpr Letter LETTERS[] = {
    {'q', PlayerKey::quit},          {'Q', PlayerKey::quit},         {' ', PlayerKey::pause},
    {'[', PlayerKey::seek_back},     {']', PlayerKey::seek_forward}, {'p', PlayerKey::previous_file},
    {'P', PlayerKey::previous_file}, {'n', PlayerKey::next_file},    {'N', PlayerKey::next_file},
    {'+', PlayerKey::louder},        {'=', PlayerKey::louder},       {'-', PlayerKey::softer},
    {'l', PlayerKey::toggle_loop},   {'L', PlayerKey::toggle_loop},
};

// The length of the escape sequence at `at` that names a key (its key in `key`), or 0.
size_t sequence_at(const std::string& typed, size_t at, PlayerKey& key) {
    for (const Sequence& sequence : SEQUENCES) {
        const size_t length = std::strlen(sequence.bytes);
        if (typed.compare(at, length, sequence.bytes) == 0) {
            key = sequence.key;
            return length;
        }
    }
    return 0;
}

// The last byte of an escape sequence of another key that begins at `at` (ESC [ parameters, then a
// final byte from @ to ~; or ESC O and one byte); `at` itself when none begins there.
size_t other_sequence_end(const std::string& typed, size_t at) {
    if (typed.compare(at, 2, "\x1bO") == 0) return std::min(at + 2, typed.size() - 1);
    if (typed.compare(at, 2, "\x1b[") != 0) return at;
    size_t end = at + 2;
    while (end < typed.size() && !(typed[end] >= '@' && typed[end] <= '~')) ++end;
    return std::min(end, typed.size() - 1);
}

} // namespace

void open_terminal_keys() {
    terminal_catch_signals();
    terminal_take_keys();
}

std::vector<PlayerKey> decode_terminal_keys(const std::string& typed) {
    std::vector<PlayerKey> keys;
    for (size_t i = 0; i < typed.size(); ++i) {
        PlayerKey key{};
        if (const size_t length = sequence_at(typed, i, key)) {
            keys.push_back(key);
            i += length - 1;
            continue;
        }
        // An ESC alone is the Esc key; another key's sequence is passed over whole, so that its
        // bytes are not taken for letters.
        if (typed[i] == '\x1b') {
            if (i + 1 == typed.size()) keys.push_back(PlayerKey::quit);
            i = other_sequence_end(typed, i);
            continue;
        }
        for (const Letter& letter : LETTERS)
            if (typed[i] == letter.byte) keys.push_back(letter.key);
    }
    return keys;
}

std::vector<PlayerKey> read_terminal_keys() {
    std::string typed;
    char buffer[64];
    for (size_t n; (n = terminal_read_keys(buffer, sizeof buffer)) > 0;) typed.append(buffer, n);
    return decode_terminal_keys(typed);
}

int stop_signal() {
    return terminal_stop_signal();
}
