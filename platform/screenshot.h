// The window's screenshot hotkey (Ctrl+F5): the picture of one refresh, as the capture writes its
// frames (8-bit indexed PNG with the DAC's colours as its palette), into the screenshot folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// Writes FOLDER/PROGRAM-NNNNNN.png (NNNNNN: the refresh) and names it in one line on standard error;
// a file that cannot be written is said in that line instead. Nothing reaches the program.
void write_screenshot(const std::string& folder, const char* program, int64_t refresh,
                      const ScreenPicture& picture);
