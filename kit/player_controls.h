// What a module player asks of the kit beyond the shows' operations: the module's description and
// the controls of its playing (pause, a step of one order back or forward).
#pragma once

#include <string>

#include "kit/kit.h"

struct KitModuleInfo {
    std::string title;  // as the file names it (may be empty)
    std::string format; // "MOD", "S3M"
    int channels;
    double duration_seconds; // one pass through the song
};
KitModuleInfo kit_module_info(const KitModule* module);

// For the playing module; nothing for another.
void kit_pause_module(const KitModule* module, bool paused);
void kit_skip_orders(const KitModule* module, int delta);
