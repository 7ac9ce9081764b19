/*
 * Moves two copies of one text in opposite directions, deriving place and colour from the single
 * counter m, whose steps follow the clock's ticks and not the number of frames.
 */
#include "show/scroller.h"

#include <cstdlib>

#include "engine/display/display.h"
#include "engine/geometry/fixed14.h"
#include "engine/text/text.h"
#include "platform/trace.h"
#include "show/frame_clock.h"
#include "show/paths.h"
#include "show/show_exit.h"

namespace {

constexpr int16_t SCROLLER_START = 320;

// |32 - (|m| mod 64)| + offset: a triangle wave of period 64 in m.
uint8_t triangle_colour(int32_t m, uint8_t offset) {
    // With offset 0, m = 300 gives |32 - 44| = 12 and m = -10 gives 22.
    return uint8_t(std::abs(32 - std::abs(m) % 64) + offset);
}

} // namespace

void run_scroller(const ScrollerStyle& style) {
    for (int16_t m = SCROLLER_START; m > style.end;) {
        clear_back_buffer();
        const int16_t row = scroller_row(m);
        const uint8_t first = triangle_colour(m, style.colour_offset);
        // Half a period on, so one copy is brightest in number when the other is lowest: 32 and 0
        // at m = 320.
        const uint8_t second = triangle_colour(add16(m, 32), style.colour_offset);
        draw_text_clipped(m, row, WARNING_TEXT, first);
        draw_text_clipped(sub16(0, m), int16_t(150 - row), WARNING_TEXT, second);
        const int16_t drawn = m;
        wait_frame();
        if (style.elapsed_limit != 0 && frame_clock.elapsed > style.elapsed_limit)
            frame_clock.elapsed = style.elapsed_limit;
        // One elapsed tick leaves m alone; three take off 2.
        m = sub16(m, sub16(elapsed16(), 1));
        present_frame();
        trace_event("scroller", "m=%d row=%d colour=%u second_colour=%u", drawn, row, unsigned(first),
                    unsigned(second));
        abort_if_key();
        m = sub16(m, frame_clock.speed);
    }
}
