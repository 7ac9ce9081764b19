// The module handle's record and the kit's list of loaded modules.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <memory>
#include <ostream>

#include "kit/kit.h"

struct KitModule {
    // The decoder's messages go nowhere: the kit reports failures with its own codes. Declared before
    // the decoder, which keeps a reference to it for its whole life.
    std::ostream decoder_log{nullptr};
    std::unique_ptr<openmpt::module> music;
    const KitPlayer* player = nullptr;
    double duration_seconds = 0; // one pass through the song, up to where it loops
    int32_t order_count = 0;
};

// True for a handle that kit_load_module returned and kit_free_module has not released.
bool module_is_loaded(const KitModule* module);
void module_release(KitModule* module);
// Releases every module still loaded (the kit's shut-down at a failure or at exit).
void release_all_modules();
