// The credits turn of the music demos, paced by the frame clock: credits_script's turn on record 5
// (the credits texture), its sixth visit of beta 74 the last.
#pragma once

#include "engine/display/word_palette.h"
#include "show/credits_script.h"

// The visits of 74 write blocks[0], blocks[1], ... while there are blocks. A key ends the program.
void run_credits_turn(const WordPalette& palette, const CreditBlock* blocks, int block_count, CreditsEnd end);
