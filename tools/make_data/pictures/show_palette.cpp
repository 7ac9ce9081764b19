// The show palette: five ramps from black and the bar colour 15. Every picture of the show is drawn in
// levels of these ramps, so shadows, outlines and letter edges darken a pixel within its own ramp.
#include "tools/make_data/pictures/show_palette.h"
#include "tools/make_data/pictures/show.h"

namespace {

void fill_ramp(Palette8& p, Ramp ramp, const Rgb* stops, int stop_count) {
    fill_gradient(p, ramp.first, ramp.first + ramp.count - 1, stops, stop_count);
}

} // namespace

RampSet show_ramps() {
    RampSet set;
    set.ramp[0] = SHOW_GREY;
    set.ramp[1] = SHOW_ICE;
    set.ramp[2] = SHOW_FIRE;
    set.ramp[3] = SHOW_VIOLET;
    set.ramp[4] = SHOW_GREEN;
    set.ramp[5] = SHOW_GOLD;
    set.count = 6;
    return set;
}

Palette8 show_palette() {
    Palette8 p{};
    const Rgb grey[] = {{0, 0, 0}, {255, 255, 255}};
    fill_ramp(p, SHOW_GREY, grey, 2);
    // The wipe bar: a bright cyan white that stands out against every ramp's dark end.
    p.entry[SHOW_BAR_COLOUR] = {200, 255, 255};
    const Rgb ice[] = {{0, 0, 0},      {0, 20, 66},     {0, 72, 164},
                       {40, 160, 232}, {160, 230, 255}, {255, 255, 255}};
    fill_ramp(p, SHOW_ICE, ice, 6);
    const Rgb fire[] = {{0, 0, 0}, {84, 0, 0}, {200, 32, 0}, {255, 124, 0}, {255, 212, 64}, {255, 255, 255}};
    fill_ramp(p, SHOW_FIRE, fire, 6);
    const Rgb violet[] = {{0, 0, 0},      {50, 0, 72},     {132, 20, 152},
                          {230, 64, 182}, {255, 164, 222}, {255, 255, 255}};
    fill_ramp(p, SHOW_VIOLET, violet, 6);
    const Rgb green[] = {{0, 0, 0}, {0, 62, 22}, {40, 160, 40}, {172, 255, 100}, {240, 255, 222}};
    fill_ramp(p, SHOW_GREEN, green, 5);
    const Rgb gold[] = {{0, 0, 0}, {92, 52, 0}, {204, 142, 20}, {255, 222, 92}, {255, 250, 222}};
    fill_ramp(p, SHOW_GOLD, gold, 5);
    p.entry[SHOW_HIDDEN_OVERLAY] = {0, 0, 0};
    p.entry[255] = {255, 255, 255};
    return p;
}

void avoid_hidden_overlay(Canvas& canvas) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            uint8_t& p = pixel(canvas, x, y);
            // The two neighbours on alternate rows keep the ramp's level on average and a one-colour row
            // (a raster bar) one colour.
            if (p == SHOW_HIDDEN_OVERLAY)
                p = uint8_t((y & 1) ? SHOW_HIDDEN_OVERLAY + 1 : SHOW_HIDDEN_OVERLAY - 1);
        }
}
