// modplay's status on the terminal. The line is rewritten in place (carriage return, the text, then
// ESC [ K to clear the rest of the old one), written as bytes: the console would translate the escape
// as a code page 437 character. The meters' line below it is drawn the same way, and the cursor goes
// back up to the status line after it, so that each redraw starts there.
#include "modplay/status_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/terminal.h"

namespace {

constexpr size_t TITLE_CHARACTERS = 32;
constexpr int METER_WIDTH = 8; // the most characters of one channel's bar

// Whether the status goes to a terminal, and whether its meters' line is drawn; written by the
// program's thread.
struct StatusLineState {
    bool terminal = false;
    bool meters_drawn = false;
    bool drawn = false;
};
StatusLineState status_line;

std::string minutes_and_seconds(double seconds) {
    const int whole = seconds > 0 ? int(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// The title as a terminal shows it: printable characters only, cut to its place.
std::string terminal_title(const std::string& title) {
    std::string shown;
    for (const char c : title)
        if (c >= 32 && c < 127 && shown.size() < TITLE_CHARACTERS) shown += c;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown.empty() ? "(untitled)" : shown;
}

std::string gain_text(double gain_db) {
    char text[16];
    std::snprintf(text, sizeof text, "%+d dB", int(std::lround(gain_db)));
    return text;
}

void write_bytes(const std::string& bytes) {
    terminal_write(bytes);
}

} // namespace

std::string status_text(const StatusView& view) {
    const KitModuleInfo& info = *view.info;
    char position[96];
    std::snprintf(position, sizeof position, "%s / %s  order %d/%d  row %d",
                  minutes_and_seconds(view.position.seconds).c_str(),
                  minutes_and_seconds(view.length_seconds).c_str(), int(view.position.order),
                  int(view.position.order_count), int(view.position.row));
    std::string text = std::to_string(view.file_number) + "/" + std::to_string(view.file_count) + " " +
                       view.file_name + "  " + terminal_title(info.title) + "  " + info.format + " " +
                       std::to_string(info.channels) + "ch  " + position;
    if (view.subsong_count > 1)
        text += "  subsong " + std::to_string(view.subsong) + "/" + std::to_string(view.subsong_count);
    if (std::lround(view.gain_db) != 0) text += "  " + gain_text(view.gain_db);
    if (view.looping) text += "  loop";
    if (view.paused) text += "  paused";
    return text;
}

std::string file_line(const StatusView& view) {
    const KitModuleInfo& info = *view.info;
    std::string line = std::to_string(view.file_number) + "/" + std::to_string(view.file_count) + " " +
                       view.file_name + ": " + terminal_title(info.title) + " (" + info.format + ", " +
                       std::to_string(info.channels) + " channels";
    if (view.subsong_count > 1) line += ", " + std::to_string(view.subsong_count) + " subsongs";
    return line + ", " + minutes_and_seconds(view.length_seconds) + ")\n";
}

std::string cut_to_width(const std::string& text, int columns) {
    if (columns <= 0 || text.size() < size_t(columns)) return text;
    return text.substr(0, size_t(columns - 1));
}

std::string meter_text(const std::vector<float>& levels, int columns) {
    if (levels.empty() || columns < METER_MIN_COLUMNS) return "";
    const int usable = columns - 1;
    const int width = std::clamp(usable / int(levels.size()) - 3, 1, METER_WIDTH);
    std::string text;
    for (const float level : levels) {
        if (int(text.size()) + width + 2 > usable) break;
        const int filled = std::clamp(int(std::lround(level * float(width))), 0, width);
        if (!text.empty()) text += ' ';
        text += '[' + std::string(size_t(filled), '#') + std::string(size_t(width - filled), ' ') + ']';
    }
    return text;
}

void status_line_open() {
    status_line.terminal = terminal_output_is_terminal();
}

void status_line_show(const StatusView& view, const std::vector<float>& levels) {
    if (!status_line.terminal) return;
    const int columns = terminal_columns();
    // Appended piece by piece (GCC 12 warns falsely about "literal" + temporary here).
    std::string bytes = "\r";
    bytes.append(cut_to_width(status_text(view), columns)).append("\x1b[K");
    const std::string meters = meter_text(levels, columns);
    status_line.meters_drawn = !meters.empty();
    // ESC [ J clears below the meters too: after a resize the old lines may have wrapped onto more.
    if (status_line.meters_drawn) bytes.append("\r\n").append(meters).append("\x1b[J\x1b[A\r");
    if (!status_line.meters_drawn) bytes.append("\x1b[J");
    status_line.drawn = true;
    write_bytes(bytes);
}

void status_line_begin_file(const StatusView& view) {
    if (!status_line.terminal) write_bytes(file_line(view));
}

void status_line_clear() {
    if (!status_line.terminal || !status_line.drawn) return;
    write_bytes(status_line.meters_drawn ? "\r\x1b[J" : "\r\x1b[K"); // the meters' line too
    status_line.drawn = false;
}

void status_line_close() {
    if (!status_line.terminal || !status_line.drawn) return;
    write_bytes(status_line.meters_drawn ? "\r\n\r\n" : "\r\n");
    status_line.drawn = false;
}
