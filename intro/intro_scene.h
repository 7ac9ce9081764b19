// intro's own build of the scene: textured records 0 to 4 and no credits texture. Its credits are
// written into its own copy of texture 3, the texture of its record 3.
#pragma once

#include "engine/scene/polygon_record.h"
#include "engine/scene/texture64.h"

namespace intro {

constexpr int INTRO_RECORD_COUNT = 5;

// intro's record k (0..4) and its texture 3, once use_intro_scene has made them; the texture is
// rewritten by the credits turn.
const PolygonRecord* intro_record(int k);
const Texture64& intro_texture3();

// Copies the engine's records 0..4 and texture 3, points record 3 at the copy, and makes the engine
// render with these records, write texture text into the copy and use intro's overlay line.
void use_intro_scene();

} // namespace intro
