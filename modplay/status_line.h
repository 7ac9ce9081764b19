// modplay's status on the terminal: one line that rewrites itself, cut to the terminal's width, with
// the channels' level meters on a second line when there is room; without a terminal (standard output
// a pipe or a file) one plain line per file and no control codes.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/player_controls.h"

// What the status shows of the song playing.
struct StatusView {
    size_t file_number = 1; // from 1
    size_t file_count = 1;
    std::string file_name; // without its folder
    const KitModuleInfo* info = nullptr;
    int subsong = 1; // from 1
    int subsong_count = 1;
    double length_seconds = 0; // of the subsong playing
    KitPosition position{};
    bool paused = false;
    bool looping = false;
    double gain_db = 0;
};

// The status line's text: "2/5 song.mod  Title  MOD 4ch  0:11 / 1:37  order 3/20 row 12 ...".
std::string status_text(const StatusView& view);
// The plain line for a file when there is no terminal: "2/5 song.mod: Title (MOD, 4 channels, 1:37)".
std::string file_line(const StatusView& view);
// `text` cut to fit `columns` without reaching the last column (where a terminal wraps); as it is
// when columns is 0 (unknown).
std::string cut_to_width(const std::string& text, int columns);
// One meter per channel, as many as fit in `columns`: "[###   ] [#     ] ...".
std::string meter_text(const std::vector<float>& levels, int columns);
// Terminals this narrow show no meters.
constexpr int METER_MIN_COLUMNS = 40;

// Whether the status is drawn on a terminal (standard output is one).
void status_line_open();
// Draws the status on the terminal (levels: the channels' meters, drawn when there is room).
void status_line_show(const StatusView& view, const std::vector<float>& levels);
// A new file begins: without a terminal its line is written.
void status_line_begin_file(const StatusView& view);
// Clears the terminal's status before another message is written.
void status_line_clear();
// Ends the status: the cursor goes below it.
void status_line_close();
