// Module files for the S3M player.
#include "fuzz/module_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_module(data, size, S3M_PLAYER);
    return 0;
}
