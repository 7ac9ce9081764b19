#include "show/credits_turn.h"

#include "engine/display/display.h"
#include "engine/geometry/fixed14.h"
#include "engine/scene/render_frame.h"
#include "engine/scene/scene_data.h"
#include "engine/text/text.h"
#include "platform/trace.h"
#include "show/frame_clock.h"
#include "show/paths.h"
#include "show/show_exit.h"

namespace {

constexpr Angle CREDITS_BETA = 74;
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

} // namespace

void run_credits_turn(const WordPalette& palette, const CreditBlock* blocks, int block_count,
                      CreditsEnd end) {
    SceneState& s = scene_state;
    set_word_palette(palette);
    s.debug = 1;
    s.current_polygon = &textured_records[5];
    int16_t n = 0;
    s.gamma = 0;
    s.alpha = 0;
    restart_frame_clock();
    s.beta = CREDITS_BETA;
    for (;;) {
        wait_frame();
        if (s.beta == CREDITS_BETA) {
            if (n < block_count) write_block(blocks[n], n);
            n = add16(n, 1);
        }
        const bool passed_zero = step_beta(s.beta);
        const int16_t t = int16_t(64 - int16_t(s.beta));
        s.pos_z = credits_depth(t);
        s.pos_y = credits_height(t);
        render_frame();
        abort_if_key();
        if (end == CreditsEnd::at_sixth_visit && n == LAST_VISIT) return;
        if (end == CreditsEnd::back_at_zero && n >= LAST_VISIT && passed_zero) return;
        s.beta = Angle(s.beta - 1);
    }
}
