// The module targets' one body: a module file loaded by a player as kit_load_module loads it, and
// played for a moment through the mixer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/kit.h"

void fuzz_module(const uint8_t* data, size_t size, const KitPlayer& player);
