// The credits turn of every show, written once: the plane with the credits texture circling about
// depth 200 while it turns in beta, one block of credits lines written each time beta comes round to
// 74. The shows differ in their blocks, the record that shows them, how the turn ends, and the pacing
// (a small policy: by the frame clock, or one fixed step per rendered frame).
#pragma once

#include <cstdint>

#include "engine/display/word_palette.h"
#include "engine/geometry/fixed14.h"
#include "engine/scene/polygon_record.h"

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

// When the turn ends, once beta has been 74 for the last time: at once after that frame, or when the
// plane has come round to beta 0 after it.
enum class CreditsEnd { at_last_visit, back_at_zero };

struct CreditsTurn {
    const PolygonRecord* record;
    const CreditBlock* blocks; // written at the visits of 74 while there are blocks
    int block_count;
    void (*write_block)(const CreditBlock& block, int16_t visit); // writes the lines and traces them
    int16_t last_visit;                                           // the visit of 74 that ends the turn
    CreditsEnd end;
};

// The pacing of a credits turn. Each frame: wait; the visit test; overrun_step (which may move beta on
// by the ticks the frame overran, and tells whether it passed over 0); the circle; render_frame; the
// key test (a key ends the program); the end test; beta -= beta_step.
struct CreditsPacing {
    void (*start)();
    void (*wait)();
    bool (*overrun_step)(Angle& beta);
    uint8_t beta_step;
};

// Sets the start palette again, shows the record with the overlay from beta 74, and turns.
void turn_credits(const WordPalette& palette, const CreditsTurn& turn, const CreditsPacing& pacing);
