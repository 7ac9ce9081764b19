// What modplay shows in its window (--window): the file and the position on the mode 13h screen.
#pragma once

#include <string>

// Mode 13h with modplay's colours and its title.
void open_status_screen();
// The file's name and its position line on the screen.
void show_screen_status(const std::string& file_name, const std::string& position);
