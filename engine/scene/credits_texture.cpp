#include "engine/scene/texture64.h"

// Zero in the program image; cleared again by the music demos' start-up, written line by line by
// write_texture_text during the credits turn.
Texture64 credits_texture = {};
