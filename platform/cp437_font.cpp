// Placeholder until the font generator has run.
#include "platform/cp437_font.h"
const uint8_t CP437_FONT[256][16] = {};
const char* const CP437_TO_UTF8[256] = {};
