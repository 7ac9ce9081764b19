#include "s3mdemo/picture_lines.h"

#include "engine/display/palette.h"
#include "engine/geometry/fixed14.h"
#include "engine/text/text.h"
#include "platform/trace.h"
#include "s3mdemo/texts.h"
#include "show/frame_clock.h"
#include "show/picture.h"
#include "show/show_exit.h"

namespace s3mdemo {

namespace {
constexpr uint8_t LINE_INK = 15;
constexpr uint8_t LINE_BACKGROUND = 112;
constexpr int16_t LINE_START = 320;
constexpr int16_t LINE_END = -320;
} // namespace

void run_opaque_line(const char* text, int16_t row) {
    restart_frame_clock();
    for (int16_t m = LINE_START; m > LINE_END;) {
        wait_frame();
        // Cells that this frame does not cover keep what an earlier frame wrote: the last glyph's
        // clear right-hand columns leave a trail of the background colour.
        draw_text_opaque(m, row, text, LINE_INK, LINE_BACKGROUND);
        trace_event("opaque_text", "m=%d row=%d", int(m), int(row));
        m = sub16(m, sub16(elapsed16(), 1));
        abort_if_key();
        m = sub16(m, 1);
    }
}

void run_picture_with_lines() {
    show_picture_in_first_palette();
    run_opaque_line(TENTACLE_TEXT, 190);
    wait_ticks(140);
    fade_palette(show_palettes.a, show_palettes.b);
    run_opaque_line(AIM_TEXT, 192);
    wait_ticks(140);
    fade_palette(show_palettes.b, show_palettes.a);
    wait_ticks(140);
}

} // namespace s3mdemo
