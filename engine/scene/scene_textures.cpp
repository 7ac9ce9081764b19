// Placeholder until the texture generator has written the artwork.
#include "engine/scene/scene_textures.h"

const Texture64 scene_textures[SCENE_TEXTURE_COUNT] = {};
