// The C library's choice for large blocks: a fixed threshold for blocks of their own (mapped, and
// unmapped when freed), where glibc would otherwise raise the threshold after each such free.
#include <malloc.h>

#include "platform/internal/large_blocks.h"

void return_large_blocks_to_system() {
    constexpr int LARGE_BLOCK_BYTES = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}
