// Palettes and the cross-fade. The DAC is written only at the start of a vertical retrace, half the
// table per retrace, so that colour changes fall between frames.
#include "engine/display/palette.h"

#include <cstring>

#include "platform/vga.h"

namespace {

constexpr int HALF_ENTRIES = 128;
constexpr int HALF_BYTES = HALF_ENTRIES * 3;

// The fade's two work areas, fixed storage of the sizes the fade needs, so that a fade can never lack
// them. Written only during fade_palette.
struct FadeStorage {
    FadeWork work;
    FadeDifference difference;
};
FadeStorage fade_storage;

} // namespace

void upload_palette(const Palette6& palette) {
    for (int half = 0; half < 2; ++half) {
        vga_wait_retrace();
        vga_dac_write_index(uint8_t(half * HALF_ENTRIES));
        for (int i = 0; i < HALF_BYTES; ++i) vga_dac_write_data(palette.component[half * HALF_BYTES + i]);
    }
    vga_note_palette("upload");
}

void fill_palette(Palette6& palette, uint8_t red, uint8_t green, uint8_t blue) {
    for (int i = 0; i < 256; ++i) {
        palette.component[3 * i] = red;
        palette.component[3 * i + 1] = green;
        palette.component[3 * i + 2] = blue;
    }
}

void copy_palette(const Palette6& source, Palette6& destination) {
    std::memcpy(destination.component, source.component, PALETTE6_BYTES);
}

void prepare_fade(FadeWork& work, FadeDifference& difference) {
    for (int i = 0; i < PALETTE6_BYTES; ++i) {
        const uint8_t target = uint8_t(difference.difference[i]);
        difference.difference[i] = int8_t(uint8_t(target - work.displayed.component[i]));
    }
    std::memset(work.accumulator, 0, PALETTE6_BYTES);
}

void fade_step(FadeWork& work, FadeDifference& difference) {
    for (int i = 0; i < PALETTE6_BYTES; ++i) {
        uint8_t c = work.displayed.component[i];
        uint8_t a = work.accumulator[i];
        const int8_t d = difference.difference[i];
        a = uint8_t(a + (d >= 0 ? d : -d));
        if (a >= FADE_STEPS) {
            c = uint8_t(d >= 0 ? c + 1 : c - 1);
            a = uint8_t(a - FADE_STEPS);
        }
        work.displayed.component[i] = c;
        work.accumulator[i] = a;
    }
    upload_palette(work.displayed);
}

void fade_palette(const Palette6& source, const Palette6& target) {
    FadeWork& work = fade_storage.work;
    FadeDifference& difference = fade_storage.difference;
    std::memcpy(difference.difference, target.component, PALETTE6_BYTES);
    copy_palette(source, work.displayed);
    prepare_fade(work, difference);
    for (int step = 0; step < FADE_STEPS; ++step) fade_step(work, difference);
}
