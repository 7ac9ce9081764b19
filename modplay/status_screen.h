// What modplay shows while it plays: the file and the position on the mode 13h screen, and one
// progress line on a terminal.
#pragma once

#include "kit/kit.h"

// Mode 13h with modplay's colours and the title lines.
void open_status_screen(const char* file);
void show_status(const KitPosition& position);
// Ends the terminal's progress line (if one was written).
void close_status_line();
