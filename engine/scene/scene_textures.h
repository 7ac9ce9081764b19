// The five built-in textures of the scene (generated artwork, see tools/make_textures).
#pragma once

#include "engine/scene/texture64.h"

constexpr int SCENE_TEXTURE_COUNT = 5;
extern const Texture64 scene_textures[SCENE_TEXTURE_COUNT];
