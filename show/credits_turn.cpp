#include "show/credits_turn.h"

#include "engine/scene/scene_data.h"
#include "engine/text/text.h"
#include "platform/trace.h"
#include "show/frame_clock.h"

namespace {

constexpr Angle CLAMP_BETA = 75;
constexpr int16_t LAST_VISIT = 6;

void write_block(const CreditBlock& block, int16_t n) {
    for (int k = 0; k < block.count; ++k) write_texture_text(block.lines[k].text, block.lines[k].line);
    trace_event("credits", "block=%d lines=%d", int(n), block.count);
}

// beta falls by e8 - 1; a step that would carry it from above 75 to below 75 stops at 75, so that the
// next frame starts at 74 and writes the next block. Returns whether the step passed over 0 (or landed
// on it), which a step of several ticks may do without ever showing beta 0.
bool step_beta(Angle& beta) {
    const bool above = beta > CLAMP_BETA;
    const uint8_t step = uint8_t(elapsed8() - 1);
    const bool reaches_zero = step >= beta;
    beta = Angle(beta - step);
    if (above && beta < CLAMP_BETA) beta = CLAMP_BETA;
    return reaches_zero;
}

constexpr CreditsPacing PACED_BY_FRAME_CLOCK = {restart_frame_clock, wait_frame, step_beta, 1};

} // namespace

void run_credits_turn(const WordPalette& palette, const CreditBlock* blocks, int block_count,
                      CreditsEnd end) {
    const CreditsTurn turn = {&textured_records[5], blocks, block_count, write_block, LAST_VISIT, end};
    turn_credits(palette, turn, PACED_BY_FRAME_CLOCK);
}
