// Windows' sound interfaces write nothing to the console: there is nothing to silence.
#include "platform/host/system.h"

void system_silence_sound_library() {}
