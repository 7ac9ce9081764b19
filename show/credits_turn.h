// The credits turn of the music demos: the credits texture on the plane circling about depth 200
// while it turns in beta, one block of credits lines written each time beta comes round to 74.
#pragma once

#include <cstdint>

#include "engine/display/word_palette.h"

// One line of the credits texture (write_texture_text's line number) and its text.
struct CreditLine {
    int16_t line;
    const char* text;
};
// The lines written at one visit of beta 74, in order; lines not named keep what they show.
struct CreditBlock {
    const CreditLine* lines;
    int count;
};
// A block of a constant table of lines.
template <int N> constexpr CreditBlock credit_block(const CreditLine (&lines)[N]) {
    return {lines, N};
}

// When the turn ends, once beta has been 74 for the sixth time: at once after that frame, or when the
// plane has come round to beta 0 after it.
enum class CreditsEnd { at_sixth_visit, back_at_zero };

// Sets the start palette again, shows record 5 (the credits texture) with the overlay, and turns. The
// visits of 74 write blocks[0], blocks[1], ... while there are blocks. A key ends the program.
void run_credits_turn(const WordPalette& palette, const CreditBlock* blocks, int block_count, CreditsEnd end);
