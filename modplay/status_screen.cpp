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

constexpr size_t TITLE_CHARACTERS = 32; // of the terminal line

std::string minutes_and_seconds(double seconds) {
    const int whole = seconds > 0 ? int(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string position_text(const KitModuleInfo& info, const KitPosition& position) {
    char text[96];
    std::snprintf(text, sizeof text, "%s / %s  order %3d/%-3d  row %2d",
                  minutes_and_seconds(position.seconds).c_str(),
                  minutes_and_seconds(info.duration_seconds).c_str(), int(position.order),
                  int(position.order_count), int(position.row));
    return text;
}

// The title as the terminal shows it: printable characters only, cut to its place.
std::string terminal_title(const std::string& title) {
    std::string shown;
    for (const char c : title)
        if (c >= 32 && c < 127 && shown.size() < TITLE_CHARACTERS) shown += c;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown.empty() ? "(untitled)" : shown;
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

void show_status(const KitModuleInfo& info, const KitPosition& position, bool paused) {
    const std::string text = position_text(info, position);
    draw_text_opaque(LEFT, 90, (text + "  ").c_str(), TEXT_INK, BACKGROUND);
    if (!status.terminal_line) return;
    // The line is rewritten in place and the end of the old one cleared (ESC [ K), written as bytes:
    // the console would translate the escape as a code page 437 character.
    std::string line = "\r";
    line.append(terminal_title(info.title)).append("  ").append(info.format).append(", ");
    line.append(std::to_string(info.channels)).append(" channels  ").append(text);
    if (paused) line.append("  paused");
    line.append("\x1b[K");
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

void close_status_line() {
    if (status.terminal_line) console_write_text("\n");
    status.terminal_line = false;
}
