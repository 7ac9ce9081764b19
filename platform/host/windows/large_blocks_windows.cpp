// Large blocks on Windows: its heap gives them back to the system when freed; nothing to choose.
#include "platform/host/system.h"

void system_return_large_blocks() {}
