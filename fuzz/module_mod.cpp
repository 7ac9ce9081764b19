// Module files for the MOD player.
#include "fuzz/module_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_module(data, size, MOD_PLAYER);
    return 0;
}
