// modplay's status: text straight into video memory in mode 13h, and a progress line on standard
// output that rewrites itself (only when standard output is a terminal).
#include "modplay/status_screen.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/display/display.h"
#include "engine/text/text.h"
#include "platform/console.h"

namespace {

constexpr uint8_t BACKGROUND = 0;
constexpr uint8_t TITLE_INK = 1;
constexpr uint8_t TEXT_INK = 2;
constexpr uint8_t HINT_INK = 3;
constexpr int16_t LEFT = 16;
constexpr size_t NAME_CHARACTERS = 36; // what fits on a line beside the margins

// Whether the progress line is in use; written by the program's thread.
struct StatusState {
    bool terminal_line = false;
};
StatusState status;

WordPalette status_palette() {
    WordPalette palette{};
    palette.entry[TITLE_INK] = {63, 52, 20};
    palette.entry[TEXT_INK] = {56, 56, 60};
    palette.entry[HINT_INK] = {30, 34, 44};
    return palette;
}

std::string position_text(const KitPosition& position) {
    const int seconds = int(position.seconds);
    char text[96];
    std::snprintf(text, sizeof text, "%2d:%02d  order %3d/%-3d  row %2d", seconds / 60, seconds % 60,
                  int(position.order), int(position.order_count), int(position.row));
    return text;
}

// The short file name, cut to the line.
std::string display_name(const char* file) {
    std::string name(file);
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > NAME_CHARACTERS) name = name.substr(0, NAME_CHARACTERS);
    return name;
}

} // namespace

void open_status_screen(const char* file) {
    set_mode13(0, 0, "MODPLAY", status_palette(), allocate_back_buffer());
    draw_text_opaque(LEFT, 40, "MODPLAY", TITLE_INK, BACKGROUND);
    draw_text_opaque(LEFT, 60, display_name(file).c_str(), TEXT_INK, BACKGROUND);
    draw_text_opaque(LEFT, 160, "PRESS A KEY TO STOP", HINT_INK, BACKGROUND);
    status.terminal_line = isatty(STDOUT_FILENO) != 0;
}

void show_status(const KitPosition& position) {
    const std::string text = position_text(position);
    draw_text_opaque(LEFT, 90, (text + "  ").c_str(), TEXT_INK, BACKGROUND);
    if (status.terminal_line) console_write_text(("\r" + text).c_str());
}

void close_status_line() {
    if (status.terminal_line) console_write_text("\n");
    status.terminal_line = false;
}
