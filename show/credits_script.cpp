/*
 * Runs the credits turn as one loop over beta, which decides both when a block is written and
 * where the plane stands. The pacing's function pointers supply the waits and may move beta within
 * a frame.
 */
#include "show/credits_script.h"

#include "engine/display/display.h"
#include "engine/scene/render_frame.h"
#include "show/paths.h"
#include "show/show_exit.h"

namespace {
constexpr Angle CREDITS_BETA = 74;
} // namespace

void turn_credits(const WordPalette& palette, const CreditsTurn& turn, const CreditsPacing& pacing) {
    SceneState& s = scene_state;
    set_word_palette(palette);
    s.debug = 1;
    s.current_polygon = turn.record;
    int16_t n = 0;
    s.gamma = 0;
    s.alpha = 0;
    pacing.start();
    s.beta = CREDITS_BETA;
    for (;;) {
        pacing.wait();
        // Tested before overrun_step, which may move beta off 74 in this same frame.
        if (s.beta == CREDITS_BETA) {
            if (n < turn.block_count) turn.write_block(turn.blocks[n], n);
            // Counts on after the last block, since the end tests need it: with 5 blocks, visit 6
            // writes nothing.
            n = add16(n, 1);
        }
        const bool passed_zero = pacing.overrun_step(s.beta);
        const int16_t t = int16_t(64 - int16_t(s.beta));
        s.pos_z = credits_depth(t);
        s.pos_y = credits_height(t);
        render_frame();
        abort_if_key();
        if (turn.end == CreditsEnd::at_last_visit && n == turn.last_visit) return;
        if (turn.end == CreditsEnd::back_at_zero && n >= turn.last_visit && passed_zero) return;
        s.beta = Angle(s.beta - pacing.beta_step);
    }
}
