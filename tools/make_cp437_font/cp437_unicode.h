// Code page 437: the character each of the 256 codes shows, as a Unicode code point.
#pragma once

constexpr int CP437_CODES = 256;

// Codes 1..31 are the pictographs the text screen shows for them (☺ ☻ ♥ ...), 127 is ⌂; code 0 shows
// nothing and is given as U+0000, code 255 is the no-break space.
extern const char32_t CP437_UNICODE[CP437_CODES];

// Codes that standard output passes on as the control characters they are: bell, backspace, tab, line
// feed and carriage return.
bool cp437_stays_control(int code);
