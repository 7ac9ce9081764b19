// The libraries under the window and the sound (SDL2 and the ALSA library it loads) write their own
// diagnostics to standard error; a user sees our one-line messages instead.
#pragma once

// Routes SDL's log and ALSA's error handler to nowhere; once is enough, later calls do nothing.
void silence_library_chatter();
