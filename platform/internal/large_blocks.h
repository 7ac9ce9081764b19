// How the C library keeps the memory of large blocks once freed.
#pragma once

// Large blocks (a megabyte or more) go back to the system when freed, instead of staying in the
// allocator's pools. The video's encoders are opened and closed for every run of pictures, on many
// threads; kept in per-thread pools, their freed frames would add up to several times the memory
// in use.
void return_large_blocks_to_system();
