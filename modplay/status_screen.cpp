// modplay's screen: text straight into video memory in mode 13h, for its window.
#include "modplay/status_screen.h"

#include "engine/display/display.h"
#include "engine/text/text.h"

namespace {

constexpr uint8_t BACKGROUND = 0;
constexpr uint8_t TITLE_INK = 1;
constexpr uint8_t TEXT_INK = 2;
constexpr uint8_t HINT_INK = 3;
constexpr int16_t LEFT = 16;
constexpr size_t LINE_CHARACTERS = 36; // what fits on a line beside the margins

WordPalette status_palette() {
    WordPalette palette{};
    palette.entry[TITLE_INK] = {63, 52, 20};
    palette.entry[TEXT_INK] = {56, 56, 60};
    palette.entry[HINT_INK] = {30, 34, 44};
    return palette;
}

// A line cut to the screen's width and padded, so that it covers a longer one drawn before.
std::string screen_line(const std::string& text) {
    std::string line = text.substr(0, LINE_CHARACTERS);
    line.resize(LINE_CHARACTERS, ' ');
    return line;
}

} // namespace

void open_status_screen() {
    set_mode13(0, 0, "MODPLAY", status_palette(), allocate_back_buffer());
    draw_text_opaque(LEFT, 40, "MODPLAY", TITLE_INK, BACKGROUND);
    draw_text_opaque(LEFT, 160, "PRESS A KEY TO STOP", HINT_INK, BACKGROUND);
}

void show_screen_status(const std::string& file_name, const std::string& position) {
    draw_text_opaque(LEFT, 60, screen_line(file_name).c_str(), TEXT_INK, BACKGROUND);
    draw_text_opaque(LEFT, 90, screen_line(position).c_str(), TEXT_INK, BACKGROUND);
}
