// The C library's choice for large blocks on Linux (glibc): a fixed threshold for blocks of their
// own (mapped, and unmapped when freed), where glibc would otherwise raise the threshold after each
// such free and keep the next ones in its pools.
#include <malloc.h>

#include "platform/host/system.h"

void system_return_large_blocks() {
    constexpr int LARGE_BLOCK_BYTES = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}
