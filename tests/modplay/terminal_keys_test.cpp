// The bytes a terminal sends for modplay's keys: letters, the arrows alone and with Shift or Ctrl, and
// the sequences of other keys, whose bytes must not act as letters.
#include <gtest/gtest.h>

#include "modplay/terminal_keys.h"

namespace {

using K = PlayerKey;

TEST(TerminalKeys, DecodeLettersArrowsAndModifiedArrows) {
    const struct {
        const char* typed;
        std::vector<PlayerKey> keys;
    } cases[] = {
        {"q", {K::quit}},
        {"\x1b", {K::quit}},
        {" nNpP", {K::pause, K::next_file, K::next_file, K::previous_file, K::previous_file}},
        {"+=-", {K::louder, K::louder, K::softer}},
        {"[]l", {K::seek_back, K::seek_forward, K::toggle_loop}},
        {"\x1b[C\x1b[D\x1bOC", {K::forward, K::back, K::forward}},
        {"\x1b[1;2C\x1b[1;2D", {K::seek_forward, K::seek_back}},
        {"\x1b[1;5C\x1b[1;5D", {K::next_file, K::previous_file}},
        {"\x1b[A\x1b[B\x1b[5~\x1bOP", {}}, // Up, Down, Page Up, F1: no key of modplay's, no '['
        {"x\x1b[Aq", {K::quit}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_terminal_keys(c.typed), c.keys) << c.typed;
}

} // namespace
