// The module handle's record and the kit's list of loaded modules.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

// What kit_load_module_bytes loaded: the module, now in the kit's list, and how many bytes of the data
// block stored last the file lacks (they play as silence; kit_load_module says so).
struct KitModuleLoad {
    KitModule* module;
    uint64_t missing_bytes;
};
// kit_load_module on a file's bytes in memory: the player's header rules, the decoder, the format's
// layout. Returns KIT_OK, or the error code with nothing left loaded. May rewrite the bytes for the
// decoder (the player's prepare_for_decoder). `loading`, when given, is called once, before decoding.
int kit_load_module_bytes(std::vector<uint8_t>& bytes, const KitPlayer* player, void (*loading)(),
                          KitModuleLoad& load);
// kit_load_module without its failure: reads the file and loads it. Returns KIT_OK and the module, or
// the error code with nothing loaded and, where the code alone does not say it, the line that names
// the file and the reason (else `detail` stays empty).
int module_load_file(const char* file, const KitPlayer* player, void (*loading)(), KitModule*& module,
                     std::string& detail);
