// Palettes in the DAC's own layout, their upload on the vertical retrace, and the cross-fade.
#pragma once

#include <cstdint>

constexpr int FADE_STEPS = 63;
constexpr int PALETTE6_BYTES = 768;

// 256 entries of R, G, B bytes, 6-bit values 0..63; also the layout of the 768-byte palette files.
struct Palette6 {
    uint8_t component[PALETTE6_BYTES];
};

// Bytes 0..767: the palette being displayed; 768..1535: one accumulator per component.
struct FadeWork {
    Palette6 displayed;
    uint8_t accumulator[PALETTE6_BYTES];
};
// Component i holds target[i] - source[i] as a signed byte.
struct FadeDifference {
    int8_t difference[PALETTE6_BYTES];
};

// Entries 0..127 at the start of one retrace, 128..255 at the start of the next.
void upload_palette(const Palette6& palette);
void fill_palette(Palette6& palette, uint8_t red, uint8_t green, uint8_t blue);
void copy_palette(const Palette6& source, Palette6& destination);
// 63 steps of two retraces each; on return the DAC holds the target. Both arguments are only read.
void fade_palette(const Palette6& source, const Palette6& target);
void prepare_fade(FadeWork& work, FadeDifference& difference);
void fade_step(FadeWork& work, FadeDifference& difference);
