// What modplay shows while it plays: the file and the position on the mode 13h screen, and one
// progress line on a terminal.
#pragma once

#include "kit/kit.h"
#include "kit/player_controls.h"

// Mode 13h with modplay's colours and the title lines.
void open_status_screen(const char* file);
// The position on the screen, and on the terminal one line with the module's title, format and
// channels, the time played and the song's length, order and row (and whether it is paused).
void show_status(const KitModuleInfo& info, const KitPosition& position, bool paused);
// Ends the terminal's progress line (if one was written).
void close_status_line();
