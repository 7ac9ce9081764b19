// The adapter's scan-out: at every refresh, the screen as it stands (video memory and the DAC in mode
// 13h, the text screen in mode 3) becomes one picture for the capture and the host window.
#include "platform/internal/scan_out.h"

#include <cstring>

#include "platform/console.h"
#include "platform/cp437_font.h"
#include "platform/internal/capture_internal.h"
#include "platform/internal/host.h"
#include "platform/start_point.h"
#include "platform/vga.h"

namespace {

constexpr int TEXT_PICTURE_WIDTH = TEXT_COLUMNS * CP437_GLYPH_WIDTH;
constexpr int TEXT_PICTURE_HEIGHT = TEXT_ROWS * CP437_GLYPH_HEIGHT;

// The picture buffers of the scan-out; written only here, on the program's thread.
struct ScanOutState {
    uint8_t text_pixels[TEXT_PICTURE_WIDTH * TEXT_PICTURE_HEIGHT];
    // The cells text_pixels shows: a text screen that stays as it was is not drawn again.
    uint8_t drawn_character[TEXT_ROWS][TEXT_COLUMNS];
    uint8_t drawn_attribute[TEXT_ROWS][TEXT_COLUMNS];
    bool text_drawn = false;
    uint8_t palette[768];
    int64_t refresh = -1;
};
ScanOutState scan;

uint8_t expand_6_to_8(uint8_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

void expand_dac() {
    const uint8_t* dac = vga_dac();
    for (int i = 0; i < 768; ++i) scan.palette[i] = expand_6_to_8(dac[i] & 63);
}

// Character cells in their attribute's colours: low nibble ink, bits 4..6 background.
void render_text_screen() {
    const TextScreen& screen = console_text_screen();
    if (scan.text_drawn &&
        std::memcmp(scan.drawn_character, screen.character, sizeof scan.drawn_character) == 0 &&
        std::memcmp(scan.drawn_attribute, screen.attribute, sizeof scan.drawn_attribute) == 0)
        return;
    std::memcpy(scan.drawn_character, screen.character, sizeof scan.drawn_character);
    std::memcpy(scan.drawn_attribute, screen.attribute, sizeof scan.drawn_attribute);
    scan.text_drawn = true;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const uint8_t* glyph = CP437_FONT[screen.character[row][column]];
            const uint8_t attribute = screen.attribute[row][column];
            const uint8_t ink = attribute & 15, paper = (attribute >> 4) & 7;
            for (int y = 0; y < CP437_GLYPH_HEIGHT; ++y) {
                uint8_t* out = scan.text_pixels + (row * CP437_GLYPH_HEIGHT + y) * TEXT_PICTURE_WIDTH +
                               column * CP437_GLYPH_WIDTH;
                for (int x = 0; x < CP437_GLYPH_WIDTH; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? ink : paper;
            }
        }
}

} // namespace

ScreenPicture current_screen_picture() {
    expand_dac();
    if (vga_current_mode() == VIDEO_MODE_13H) return {vga_memory(), VGA_WIDTH, VGA_HEIGHT, scan.palette};
    render_text_screen();
    return {scan.text_pixels, TEXT_PICTURE_WIDTH, TEXT_PICTURE_HEIGHT, scan.palette};
}

int64_t scan_out_current_refresh() {
    return scan.refresh;
}

void scan_out_refresh(int64_t k) {
    scan.refresh = k;
    start_point_refresh(k);
    if (!output_quiet()) {
        const ScreenPicture picture = current_screen_picture();
        capture_frame(k, picture);
        host().show(picture);
    }
}
